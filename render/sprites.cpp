// The sprite blitters. Every store lies in columns 0..639 and rows 0..479,
// so the blitters write the buffer directly; every read lies inside the
// record's xsize*ysize pixels.
#include "render/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace vs {

namespace {

constexpr int LAST_COL = SCREEN_W - 1;
constexpr int LAST_ROW = SCREEN_H - 1;

const uint8_t* pixels(const uint8_t* scr) { return scr + 4; }

// Copy source row `src` (count pixels, colour 0 transparent) to `dst`,
// one pixel at a time: the reference the vector form is checked against.
void blit_row_scalar(const uint8_t* src, int count, uint8_t* dst) {
  for (int i = 0; i < count; ++i)
    if (src[i] != 0) dst[i] = src[i];
}

#if defined(__SSE2__)
// The same a vector at a time: where the source is 0 the destination's
// own byte is written back, so the result is the scalar one. A row's last
// vector overlaps the one before it rather than reading past the row
// (blending a pixel twice gives the same pixel); it is blended before the
// others are stored, so no load waits on a store that it overlaps.
inline __m128i blend16(const uint8_t* src, const uint8_t* dst) {
  const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i keep = _mm_cmpeq_epi8(s, _mm_setzero_si128());
  return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
}
inline void store16(uint8_t* dst, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v); }

inline __m128i blend8(const uint8_t* src, const uint8_t* dst) {
  const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src));
  const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst));
  const __m128i keep = _mm_cmpeq_epi8(s, _mm_setzero_si128());
  return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
}
inline void store8(uint8_t* dst, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), v); }

inline void blit_row_sse2(const uint8_t* src, int count, uint8_t* dst) {
  if (count >= 16) {
    const __m128i tail = blend16(src + count - 16, dst + count - 16);
    for (int i = 0; i + 16 <= count; i += 16) store16(dst + i, blend16(src + i, dst + i));
    store16(dst + count - 16, tail);
  } else if (count >= 8) {
    const __m128i tail = blend8(src + count - 8, dst + count - 8);
    store8(dst, blend8(src, dst));
    store8(dst + count - 8, tail);
  } else {
    blit_row_scalar(src, count, dst);
  }
}
#endif

// Rows of `cols` pixels, `stride` apart in the source and 640 apart in
// the buffer.
void blit_rows_scalar(const uint8_t* src, int stride, int cols, int rows, uint8_t* dst) {
  for (int j = 0; j < rows; ++j, src += stride, dst += SCREEN_W) blit_row_scalar(src, cols, dst);
}

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define VSHOOT_AVX2_ROWS 1
// 32 pixels a step where the processor has AVX2, also when the build
// targets only the SSE2 baseline; narrower rows take the 16-pixel path.
__attribute__((target("avx2"))) inline __m256i blend32(const uint8_t* src, const uint8_t* dst) {
  const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  return _mm256_blendv_epi8(s, d, _mm256_cmpeq_epi8(s, _mm256_setzero_si256()));
}
__attribute__((target("avx2"))) inline void store32(uint8_t* dst, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), v);
}

__attribute__((target("avx2"))) void blit_rows_avx2(const uint8_t* src, int stride, int cols, int rows, uint8_t* dst) {
  for (int j = 0; j < rows; ++j, src += stride, dst += SCREEN_W) {
    if (cols >= 32) {
      const __m256i tail = blend32(src + cols - 32, dst + cols - 32);
      for (int i = 0; i + 32 <= cols; i += 32) store32(dst + i, blend32(src + i, dst + i));
      store32(dst + cols - 32, tail);
    } else {
      blit_row_sse2(src, cols, dst);
    }
  }
}

const bool has_avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);

// 64 pixels a step where the processor has AVX-512BW: the source's
// non-zero bytes become the store's mask, so the destination is never
// read; the row's tail is a masked load and store of its own length (a
// masked-off byte is neither read nor written).
#define VSHOOT_AVX512_ROWS 1
__attribute__((target("avx512f,avx512bw"))) void blit_rows_avx512(const uint8_t* src, int stride, int cols, int rows,
                                                                  uint8_t* dst) {
  const int whole = cols & ~63;
  const __mmask64 tail = (cols & 63) == 0 ? 0 : (~0ULL >> (64 - (cols & 63)));
  for (int j = 0; j < rows; ++j, src += stride, dst += SCREEN_W) {
    for (int i = 0; i < whole; i += 64) {
      const __m512i v = _mm512_loadu_si512(src + i);
      _mm512_mask_storeu_epi8(dst + i, _mm512_test_epi8_mask(v, v), v);
    }
    if (tail != 0) {
      const __m512i v = _mm512_maskz_loadu_epi8(tail, src + whole);
      _mm512_mask_storeu_epi8(dst + whole, _mm512_test_epi8_mask(v, v), v);
    }
  }
}

const bool has_avx512bw = (__builtin_cpu_init(), __builtin_cpu_supports("avx512bw") != 0);

// A scaled sprite's rows, 64 destination columns a step where the
// processor has AVX-512 VBMI: `from` holds each destination column's source
// column, and a block whose columns come from fewer than 64 source bytes is
// one byte permute of those bytes. False (nothing drawn) when a block is
// wider (a sprite shrunk), which the plain loop then draws.
const bool has_vbmi = (__builtin_cpu_init(), __builtin_cpu_supports("avx512vbmi") != 0 && has_avx512bw);

// GCC 12's byte permute leaves a masked-off operand undefined on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) bool scaled_rows_vbmi(const uint8_t* src, int xsize,
                                                                             const int* from, int cols,
                                                                             const float* rows_j, int rows,
                                                                             uint8_t* dst) {
  constexpr int MAX_BLOCKS = SCREEN_W / 64;
  alignas(64) uint8_t idx[MAX_BLOCKS][64];
  int base[MAX_BLOCKS];
  __mmask64 load[MAX_BLOCKS], store[MAX_BLOCKS];
  const int blocks = (cols + 63) / 64;
  for (int b = 0; b < blocks; ++b) {
    const int first = b * 64, n = std::min(64, cols - first);
    base[b] = from[first];
    if (from[first + n - 1] - base[b] > 63) return false;
    for (int t = 0; t < 64; ++t) idx[b][t] = static_cast<uint8_t>(t < n ? from[first + t] - base[b] : 0);
    const int avail = std::min(64, xsize - base[b]);  // never past the row's end
    load[b] = avail >= 64 ? ~0ULL : (~0ULL >> (64 - avail));
    store[b] = n >= 64 ? ~0ULL : (~0ULL >> (64 - n));
  }
  for (int r = 0; r < rows; ++r, dst += SCREEN_W) {
    const uint8_t* row = src + static_cast<long long>(rows_j[r]) * xsize;
    for (int b = 0; b < blocks; ++b) {
      const __m512i v = _mm512_maskz_loadu_epi8(load[b], row + base[b]);
      const __m512i p = _mm512_permutexvar_epi8(_mm512_load_si512(idx[b]), v);
      _mm512_mask_storeu_epi8(dst + b * 64, _mm512_test_epi8_mask(p, p) & store[b], p);
    }
  }
  return true;
}
#pragma GCC diagnostic pop
#endif

void blit_rows_vector(const uint8_t* src, int stride, int cols, int rows, uint8_t* dst) {
#if defined(VSHOOT_AVX2_ROWS)
  if (has_avx512bw) {
    blit_rows_avx512(src, stride, cols, rows, dst);
    return;
  }
  if (has_avx2) {
    blit_rows_avx2(src, stride, cols, rows, dst);
    return;
  }
#endif
#if defined(__SSE2__)
  for (int j = 0; j < rows; ++j, src += stride, dst += SCREEN_W) blit_row_sse2(src, cols, dst);
#else
  blit_rows_scalar(src, stride, cols, rows, dst);
#endif
}

// The visible part of a sprite whose top-left corner is at (xp, yp), as
// first source column and row, and the number of columns and rows drawn.
struct Clip {
  long long k = 0, l = 0;
  int cols = 0, rows = 0;
};

// Clipped to columns 0..639 and rows 0..479 once per sprite; every row of
// it is then one span.
Clip clip(long long xp, long long yp, int xsize, int ysize) {
  Clip c;
  if (xp > LAST_COL || yp > LAST_ROW) return c;
  c.k = xp < 0 ? -xp : 0;
  c.l = yp < 0 ? -yp : 0;
  const long long len = xsize - c.k, high = ysize - c.l;
  if (len <= 0 || high <= 0) return c;
  c.cols = static_cast<int>(std::min<long long>(len, SCREEN_W - (xp + c.k)));
  c.rows = static_cast<int>(std::min<long long>(high, SCREEN_H - (yp + c.l)));
  return c;
}

using RowsBlitter = void (*)(const uint8_t* src, int stride, int cols, int rows, uint8_t* dst);

void blit_clipped(long long xp, long long yp, const uint8_t* scr, Buffer& ptr, RowsBlitter rows) {
  const int xsize = sprite_w(scr);
  const Clip c = clip(xp, yp, xsize, sprite_h(scr));
  if (c.cols <= 0 || c.rows <= 0) return;
  const uint8_t* src = pixels(scr) + c.l * xsize + c.k;
  uint8_t* dst = ptr.data() + static_cast<size_t>(yp + c.l) * SCREEN_W + static_cast<size_t>(xp + c.k);
  rows(src, xsize, c.cols, c.rows, dst);
}

// The same with the sprite's centre at (x, y).
void blit_centred(int x, int y, const uint8_t* scr, Buffer& ptr, RowsBlitter rows) {
  blit_clipped(static_cast<long long>(x) - sprite_w(scr) / 2, static_cast<long long>(y) - sprite_h(scr) / 2, scr, ptr,
               rows);
}

// Truncate toward zero like a C cast; values beyond int are pinned so that
// the conversion stays defined (they are off screen either way).
int trunc_to_int(float v) {
  if (!(v > -2.0e9f)) return -2000000000;
  if (v > 2.0e9f) return 2000000000;
  return static_cast<int>(v);
}

BlitProbe blit_probe = nullptr;

void probe(long long x, long long y, long long w, long long h) {
  if (blit_probe != nullptr) blit_probe(x, y, w, h);
}

}  // namespace

void set_blit_probe(BlitProbe p) { blit_probe = p; }

void putico2(int x, int y, const uint8_t* scr, Buffer& ptr) {
  const int w = sprite_w(scr), h = sprite_h(scr);
  probe(static_cast<long long>(x) - w / 2, static_cast<long long>(y) - h / 2, w, h);
  blit_centred(x, y, scr, ptr, blit_rows_vector);
}

// The original clips only right and bottom; pixels at negative coordinates
// are dropped here rather than wrapped onto the row above.
void putgrm(int x, int y, const uint8_t* scr, Buffer& ptr) {
  probe(x, y, sprite_w(scr), sprite_h(scr));
  blit_clipped(x, y, scr, ptr, blit_rows_vector);
}

void putico2_scalar(int x, int y, const uint8_t* scr, Buffer& ptr) { blit_centred(x, y, scr, ptr, blit_rows_scalar); }

void putgrm_scalar(int x, int y, const uint8_t* scr, Buffer& ptr) { blit_clipped(x, y, scr, ptr, blit_rows_scalar); }

void putico(int x, int y, float rate, const uint8_t* scr, Buffer& ptr) {
  // Only a positive, finite factor has a meaning (see putico_scalar).
  if (!(rate > 0.0f) || !std::isfinite(rate)) return;
  const int xsize = sprite_w(scr);
  const int ysize = sprite_h(scr);
  if (blit_probe != nullptr) {
    const auto w = static_cast<long long>(static_cast<double>(xsize) * rate);
    const auto h = static_cast<long long>(static_cast<double>(ysize) * rate);
    probe(x - w / 2, y - h / 2, w, h);
  }
  const uint8_t* src = pixels(scr);
  // The same float sums as the reference below, each taken once: the
  // source column of every destination column is the same on every row.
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
  if (xp > LAST_COL) return;
  int from[SCREEN_W];
  int cols = 0;
  for (float i = oi; i < static_cast<float>(xsize) && xp + cols <= LAST_COL; i = i + step)
    from[cols++] = static_cast<int>(i);
#if defined(VSHOOT_AVX512_ROWS)
  if (has_vbmi && cols > 0) {
    float rows_j[SCREEN_H];
    int rows = 0;
    for (float jj = j; jj < static_cast<float>(ysize) && yp + rows <= LAST_ROW; jj = jj + step) rows_j[rows++] = jj;
    uint8_t* dst = ptr.data() + static_cast<size_t>(yp) * SCREEN_W + static_cast<size_t>(xp);
    if (scaled_rows_vbmi(src, xsize, from, cols, rows_j, rows, dst)) return;
  }
#endif
  for (; j < static_cast<float>(ysize) && yp <= LAST_ROW; j = j + step, ++yp) {
    const uint8_t* row = src + static_cast<long long>(j) * xsize;
    uint8_t* dst = ptr.data() + static_cast<size_t>(yp) * SCREEN_W + static_cast<size_t>(xp);
    for (int n = 0; n < cols; ++n)
      if (const uint8_t c = row[from[n]]; c != 0) dst[n] = c;
  }
}

void putico_scalar(int x, int y, float rate, const uint8_t* scr, Buffer& ptr) {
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
