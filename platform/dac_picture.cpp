#include "platform/dac_picture.h"

#include "platform/video.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VSHOOT_VECTOR_LOOKUP 1
#endif

namespace vs {

namespace {

constexpr int W = 640, H = 480;

void convert_row_scalar(const uint8_t* src, const uint32_t* lut, uint32_t* dst) {
  for (int x = 0; x < W; ++x) dst[x] = lut[src[x]];
}

#if defined(VSHOOT_VECTOR_LOOKUP)
// GCC 12's lane shuffle leaves a masked-off operand undefined on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#define VSHOOT_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// One colour component of 64 pixels: the byte tables are four registers of
// 64 entries; two two-register permutes cover indices 0..127 and 128..255,
// bit 7 picks between them.
struct Plane {
  __m512i t[4];
};

VSHOOT_VBMI inline __m512i look_up(const Plane& p, __m512i idx, __mmask64 high) {
  const __m512i lo = _mm512_permutex2var_epi8(p.t[0], idx, p.t[1]);
  const __m512i hi = _mm512_permutex2var_epi8(p.t[2], idx, p.t[3]);
  return _mm512_mask_blend_epi8(high, lo, hi);
}

// The three colour components' tables, blue, green, red.
struct Planes {
  Plane p[3];
};

VSHOOT_VBMI inline Planes colour_planes(const uint32_t* lut) {
  alignas(64) uint8_t planes[3][256];
  for (int i = 0; i < 256; ++i) {
    planes[0][i] = static_cast<uint8_t>(lut[i]);        // blue
    planes[1][i] = static_cast<uint8_t>(lut[i] >> 8);   // green
    planes[2][i] = static_cast<uint8_t>(lut[i] >> 16);  // red
  }
  Planes pl;
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < 4; ++k) pl.p[c].t[k] = _mm512_load_si512(planes[c] + 64 * k);
  return pl;
}

VSHOOT_VBMI void split_vbmi(const uint8_t* pixels, const uint32_t* lut, uint8_t* planes, int plane_stride) {
  const Planes pl = colour_planes(lut);
  for (int i = 0; i < W * H; i += 64) {
    const __m512i idx = _mm512_loadu_si512(pixels + i);
    const __mmask64 high = _mm512_movepi8_mask(idx);
    for (int c = 0; c < 3; ++c) _mm512_storeu_si512(planes + c * plane_stride + i, look_up(pl.p[c], idx, high));
  }
}

// 64 pixels a step where the processor has AVX-512 VBMI (a gather of
// 32-bit colours is slower than scalar loads on current processors).
VSHOOT_VBMI void convert_vbmi(const uint8_t* pixels, const uint32_t* lut, uint8_t* out, int pitch) {
  const Planes planes = colour_planes(lut);
  const Plane* pl = planes.p;
  const __m512i alpha = _mm512_set1_epi8(static_cast<char>(0xFF));
  for (int y = 0; y < H; ++y) {
    const uint8_t* src = pixels + y * W;
    uint8_t* dst = out + static_cast<long>(y) * pitch;
    for (int x = 0; x < W; x += 64) {
      const __m512i idx = _mm512_loadu_si512(src + x);
      const __mmask64 high = _mm512_movepi8_mask(idx);
      const __m512i b = look_up(pl[0], idx, high), g = look_up(pl[1], idx, high), r = look_up(pl[2], idx, high);
      // Bytes b, g, r, a of each pixel, lane by lane: p0 holds pixels
      // 0-3 of every 16, p1 4-7, p2 8-11, p3 12-15.
      const __m512i bg_lo = _mm512_unpacklo_epi8(b, g), bg_hi = _mm512_unpackhi_epi8(b, g);
      const __m512i ra_lo = _mm512_unpacklo_epi8(r, alpha), ra_hi = _mm512_unpackhi_epi8(r, alpha);
      const __m512i p0 = _mm512_unpacklo_epi16(bg_lo, ra_lo), p1 = _mm512_unpackhi_epi16(bg_lo, ra_lo);
      const __m512i p2 = _mm512_unpacklo_epi16(bg_hi, ra_hi), p3 = _mm512_unpackhi_epi16(bg_hi, ra_hi);
      // The 4x4 transpose of 128-bit lanes that puts pixels in order.
      constexpr int even = 0 | (2 << 2) | (0 << 4) | (2 << 6), odd = 1 | (3 << 2) | (1 << 4) | (3 << 6);
      const __m512i t0 = _mm512_shuffle_i64x2(p0, p1, even), t1 = _mm512_shuffle_i64x2(p0, p1, odd);
      const __m512i t2 = _mm512_shuffle_i64x2(p2, p3, even), t3 = _mm512_shuffle_i64x2(p2, p3, odd);
      auto* d = reinterpret_cast<__m512i*>(dst + 4 * x);
      _mm512_storeu_si512(d + 0, _mm512_shuffle_i64x2(t0, t2, even));
      _mm512_storeu_si512(d + 1, _mm512_shuffle_i64x2(t1, t3, even));
      _mm512_storeu_si512(d + 2, _mm512_shuffle_i64x2(t0, t2, odd));
      _mm512_storeu_si512(d + 3, _mm512_shuffle_i64x2(t1, t3, odd));
    }
  }
}

#pragma GCC diagnostic pop

const bool has_vbmi = (__builtin_cpu_init(),
                       __builtin_cpu_supports("avx512vbmi") != 0 && __builtin_cpu_supports("avx512bw") != 0);
#endif

}  // namespace

void dac_colours(const uint8_t* dac, uint32_t* lut) {
  for (int i = 0; i < 256; ++i) {
    const auto c = [&](int k) { return static_cast<uint32_t>(dac_level8(dac[i * 3 + k])); };
    lut[i] = 0xFF000000u | (c(0) << 16) | (c(1) << 8) | c(2);
  }
}

void convert_picture_scalar(const uint8_t* pixels, const uint32_t* lut, uint8_t* out, int pitch) {
  for (int y = 0; y < H; ++y)
    convert_row_scalar(pixels + y * W, lut, reinterpret_cast<uint32_t*>(out + static_cast<long>(y) * pitch));
}

void split_picture(const uint8_t* pixels, const uint32_t* lut, uint8_t* planes, int plane_stride) {
#if defined(VSHOOT_VECTOR_LOOKUP)
  if (has_vbmi) {
    split_vbmi(pixels, lut, planes, plane_stride);
    return;
  }
#endif
  for (int i = 0; i < W * H; ++i) {
    const uint32_t c = lut[pixels[i]];
    planes[i] = static_cast<uint8_t>(c);
    planes[plane_stride + i] = static_cast<uint8_t>(c >> 8);
    planes[2 * plane_stride + i] = static_cast<uint8_t>(c >> 16);
  }
}

void convert_picture(const uint8_t* pixels, const uint32_t* lut, uint8_t* out, int pitch) {
#if defined(VSHOOT_VECTOR_LOOKUP)
  if (has_vbmi) {
    convert_vbmi(pixels, lut, out, pitch);
    return;
  }
#endif
  convert_picture_scalar(pixels, lut, out, pitch);
}

}  // namespace vs
