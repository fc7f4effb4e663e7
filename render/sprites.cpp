// The sprite blitters. Every store lies in columns 0..639 and rows 0..479,
// so the blitters write the buffer directly; every read lies inside the
// record's xsize*ysize pixels.
#include "render/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vs {

namespace {

constexpr int LAST_COL = SCREEN_W - 1;
constexpr int LAST_ROW = SCREEN_H - 1;

const uint8_t* pixels(const uint8_t* scr) { return scr + 4; }

// Copy source row `src` (count pixels, colour 0 transparent) to the buffer
// at (x, y); the caller has clipped the span to the screen.
void blit_span(const uint8_t* src, int count, int x, int y, Buffer& ptr) {
  uint8_t* dst = ptr.data() + static_cast<size_t>(y) * SCREEN_W + static_cast<size_t>(x);
  for (int i = 0; i < count; ++i)
    if (src[i] != 0) dst[i] = src[i];
}

// Truncate toward zero like a C cast; values beyond int are pinned so that
// the conversion stays defined (they are off screen either way).
int trunc_to_int(float v) {
  if (!(v > -2.0e9f)) return -2000000000;
  if (v > 2.0e9f) return 2000000000;
  return static_cast<int>(v);
}

}  // namespace

void putico2(int x, int y, const uint8_t* scr, Buffer& ptr) {
  const int xsize = sprite_w(scr);
  const int ysize = sprite_h(scr);
  long long xp = static_cast<long long>(x) - xsize / 2;
  long long yp = static_cast<long long>(y) - ysize / 2;
  if (xp > LAST_COL || yp > LAST_ROW) return;
  long long len = xsize;
  long long high = ysize;
  long long k = 0;
  long long l = 0;
  if (xp < 0) {
    len = xsize + xp;
    k = -xp;
    xp = 0;
  }
  if (yp < 0) {
    high = ysize + yp;
    l = -yp;
    yp = 0;
  }
  if (len <= 0 || high <= 0) return;
  // A row stops at column 639, the sprite at row 479.
  const int cols = static_cast<int>(std::min<long long>(len, SCREEN_W - xp));
  const int rows = static_cast<int>(std::min<long long>(high, SCREEN_H - yp));
  const uint8_t* src = pixels(scr) + l * xsize + k;
  for (int j = 0; j < rows; ++j)
    blit_span(src + static_cast<long long>(j) * xsize, cols, static_cast<int>(xp), static_cast<int>(yp) + j, ptr);
}

void putgrm(int x, int y, const uint8_t* scr, Buffer& ptr) {
  const int xsize = sprite_w(scr);
  const int ysize = sprite_h(scr);
  // The original clips only right and bottom; pixels at negative
  // coordinates are dropped here rather than wrapped onto the row above.
  const long long k = x < 0 ? -static_cast<long long>(x) : 0;
  const long long l = y < 0 ? -static_cast<long long>(y) : 0;
  const long long xp = x + k;
  const long long yp = y + l;
  if (xp > LAST_COL || yp > LAST_ROW || k >= xsize || l >= ysize) return;
  const int cols = static_cast<int>(std::min<long long>(xsize - k, SCREEN_W - xp));
  const int rows = static_cast<int>(std::min<long long>(ysize - l, SCREEN_H - yp));
  const uint8_t* src = pixels(scr) + l * xsize + k;
  for (int j = 0; j < rows; ++j)
    blit_span(src + static_cast<long long>(j) * xsize, cols, static_cast<int>(xp), static_cast<int>(yp) + j, ptr);
}

void putico(int x, int y, float rate, const uint8_t* scr, Buffer& ptr) {
  // Only a positive, finite factor has a meaning; anything else would step
  // the source position backwards or nowhere.
  if (!(rate > 0.0f) || !std::isfinite(rate)) return;
  const int xsize = sprite_w(scr);
  const int ysize = sprite_h(scr);
  const uint8_t* src = pixels(scr);

  // Every fractional value is a float and every sum is stored as one, so the
  // sequence of source positions matches the original exactly.
  const float len = static_cast<float>(xsize / 2) * rate;
  const float high = static_cast<float>(ysize / 2) * rate;
  const float step = 1.0f / rate;
  int xp = trunc_to_int(static_cast<float>(x) - len);
  int yp = trunc_to_int(static_cast<float>(y) - high);
  float oi = 0.0f;
  float j = 0.0f;
  if (xp < 0) {
    xp = 0;
    oi = (len - static_cast<float>(x)) * step;
  }
  if (yp < 0) {
    yp = 0;
    j = (high - static_cast<float>(y)) * step;
  }
  const float tp = static_cast<float>(xp);

  while (j < static_cast<float>(ysize)) {
    if (yp > LAST_ROW) break;
    const uint8_t* row = src + static_cast<long long>(j) * xsize;
    uint8_t* dst = ptr.data() + static_cast<size_t>(yp) * SCREEN_W;
    float i = oi;
    int col = trunc_to_int(tp);
    while (i < static_cast<float>(xsize)) {
      if (col > LAST_COL) break;
      const uint8_t c = row[static_cast<int>(i)];
      if (c != 0) dst[col] = c;
      i = i + step;
      ++col;
    }
    j = j + step;
    ++yp;
  }
}

}  // namespace vs
