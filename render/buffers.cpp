// The ten frame buffers and the primitives drawn straight into them.
#include "render/buffers.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace vs {

namespace {

constexpr int LAST_COL = SCREEN_W - 1;  // 639: the clipping bound of hline
constexpr int LAST_ROW = SCREEN_H - 1;  // 479: the clipping bound of vline

// Truncate toward zero like a C cast, but keep absurd values defined
// (a float outside int's range would be undefined behaviour).
long long trunc_to_ll(float v) {
  constexpr float lim = 9.0e18f;
  if (!(v > -lim)) return static_cast<long long>(-lim);
  if (v > lim) return static_cast<long long>(lim);
  return static_cast<long long>(v);
}

// pp() for 64-bit coordinates: the slanted line may compute far-off columns.
void pp_ll(long long x, long long y, int color, Buffer& ptr) {
  const long long off = y * SCREEN_W + x;
  if (off >= 0 && off < BUF_SIZE) ptr[static_cast<size_t>(off)] = static_cast<uint8_t>(color);
}

// One run per row, rate as a float exactly as the original line routine had
// it. dir is +1 for a line going right, -1 for one going left.
void slanted(long long sx, long long sy, long long ey, float rate, int dir, int color, Buffer& ptr) {
  const long long high = ey - sy + 1;
  for (long long r = 0; r < high; ++r) {
    const float shift = static_cast<float>(r) * rate;
    const long long y = sy + r;
    for (long long k = 0; static_cast<float>(k) <= rate; ++k) {
      const float start = static_cast<float>(sx + dir * k);
      const float xf = dir > 0 ? start + shift : start - shift;
      const long long x = trunc_to_ll(xf);
      const long long off = y * SCREEN_W + x;
      // Later k only move further the same way: once past the buffer, stop.
      if (dir > 0 && off >= BUF_SIZE) break;
      if (dir < 0 && off < 0) break;
      pp_ll(x, y, color, ptr);
    }
  }
}

}  // namespace

void init(FrameBuffers& temp) {
  // A failed allocation leaves the buffers unallocated; start-up checks
  // allocated() and stops with a message.
  try {
    temp.store = std::make_unique<std::array<Buffer, 10>>();
  } catch (const std::bad_alloc&) {
    temp.store.reset();
  }
}

void initfree(FrameBuffers& temp) { temp.store.reset(); }

void hline(int sx, int ex, int sy, int color, Buffer& ptr) {
  if (sx > ex) iswap(&sx, &ex);
  if (sx < 0) sx = 0;
  if (ex > LAST_COL) ex = LAST_COL;
  // Rows are not clipped; a row outside the buffer holds nothing pp would keep.
  if (sy < 0 || sy >= BUF_ROWS) return;
  for (int x = sx; x <= ex; ++x) pp(x, sy, color, ptr);
}

void vline(int sx, int sy, int ey, int color, Buffer& ptr) {
  if (sy > ey) iswap(&sy, &ey);
  if (sy < 0) sy = 0;
  if (ey > LAST_ROW) ey = LAST_ROW;
  for (int y = sy; y <= ey; ++y) pp(sx, y, color, ptr);
}

void sun(int sx, int sy, int ex, int ey, int color, Buffer& ptr) {
  if (sy == ey) {
    hline(sx, ex, sy, color, ptr);
    return;
  }
  if (sx == ex) {
    vline(sx, sy, ey, color, ptr);
    return;
  }
  if (ey < sy) {
    iswap(&sx, &ex);
    iswap(&sy, &ey);
  }
  const long long high = static_cast<long long>(ey) - sy + 1;
  const long long wide = sx < ex ? static_cast<long long>(ex) - sx + 1 : static_cast<long long>(sx) - ex + 1;
  const float rate = static_cast<float>(wide) / static_cast<float>(high);
  slanted(sx, sy, ey, rate, sx < ex ? 1 : -1, color, ptr);
}

void nemo(int sx, int sy, int ex, int ey, int color, Buffer& ptr) {
  hline(sx, ex, sy, color, ptr);
  hline(sx, ex, ey, color, ptr);
  vline(sx, sy, ey - 1, color, ptr);
  vline(ex, sy, ey - 1, color, ptr);
}

void tnemo(int sx, int sy, int ex, int ey, int t, int color, Buffer& ptr) {
  for (int k = 0; k < t; ++k) nemo(sx + k, sy + k, ex - k, ey - k, color, ptr);
}

void nemofill(int sx, int sy, int ex, int ey, int color, Buffer& ptr) {
  // Rows outside 0..511 cannot reach the buffer through hline's clamped
  // columns, so skipping them changes nothing but the time spent.
  const int first = std::max(sy, 0);
  const int last = std::min(ey, BUF_ROWS - 1);
  for (int y = first; y <= last; ++y) hline(sx, ex, y, color, ptr);
}

void dan(int sx, int sy, int wide, int high, int color, int op, Buffer& ptr) {
  const bool raised = (op & 0xFFFF) == 1;
  const int co1 = raised ? 15 : 8;
  const int co2 = raised ? 8 : 15;
  const int R = sx + wide;
  const int B = sy + high;
  hline(sx, R, sy, co1, ptr);
  hline(sx + 1, R - 1, sy + 1, co1, ptr);
  vline(sx, sy, B, co1, ptr);
  vline(sx + 1, sy + 1, B - 1, co1, ptr);
  hline(sx + 1, R, B, co2, ptr);
  hline(sx + 2, R - 1, B - 1, co2, ptr);
  vline(R, sy + 1, B, co2, ptr);
  vline(R - 1, sy + 2, B - 1, co2, ptr);
  nemofill(sx + 2, sy + 2, R - 2, B - 2, color, ptr);
}

void tri(int x1, int y1, int x2, int y2, int x3, int y3, int color, Buffer& ptr) {
  sun(x1, y1, x2, y2, color, ptr);
  sun(x2, y2, x3, y3, color, ptr);
  sun(x3, y3, x1, y1, color, ptr);
}

void or_img(const uint8_t* src, uint8_t* dest, int size) {
  for (int i = 0; i < size; ++i) dest[i] |= src[i];
}

void iswap(int* a, int* b) { std::swap(*a, *b); }

void fswap(float* a, float* b) { std::swap(*a, *b); }

}  // namespace vs
