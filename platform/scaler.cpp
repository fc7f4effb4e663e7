#include "platform/scaler.h"

#include <algorithm>
#include <cstring>

#include "platform/dac_picture.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VSHOOT_VECTOR_SCALER 1
#endif

namespace vs {

namespace {

constexpr int W = 640, H = 480;
constexpr int ONE = 128;   // a whole weight: 7-bit fractions
constexpr int BLOCK = 32;  // output columns a vector step
constexpr int PAD = 64;    // room for a vector read past a plane's end
constexpr int PLANE = W * H + PAD;
using Step = PictureScaler::Step;

// Nearest pixels in 16.16 fixed point, as SDL stretches.
uint16_t nearest(int i, int src, int dst) {
  const uint32_t inc = (static_cast<uint32_t>(src) << 16) / static_cast<uint32_t>(dst);
  return static_cast<uint16_t>((inc / 2 + static_cast<uint32_t>(i) * inc) >> 16);
}

void nearest_steps(int src, int dst, std::vector<Step>& out) {
  out.resize(static_cast<size_t>(dst));
  for (int i = 0; i < dst; ++i) {
    const uint16_t n = nearest(i, src, dst);
    out[static_cast<size_t>(i)] = {n, n, 0};
  }
}

// Linear positions: the first output centre at half a step (rounded as
// pixman does) less half a pixel, then whole steps; before the first
// source centre and past the last one the edge pixel stands alone.
void linear_steps(int src, int dst, std::vector<Step>& out) {
  const int step = static_cast<int>((static_cast<uint32_t>(src) << 16) / static_cast<uint32_t>(dst));
  int fp = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  out.resize(static_cast<size_t>(dst));
  for (int i = 0; i < dst; ++i, fp += step) {
    Step& s = out[static_cast<size_t>(i)];
    const int index = fp < 0 ? 0 : static_cast<int>(static_cast<uint32_t>(fp) >> 16);
    if (fp < 0) s = {0, 0, 0};
    else if (index > src - 2) s = {static_cast<uint16_t>(src - 1), static_cast<uint16_t>(src - 1), 0};
    else
      s = {static_cast<uint16_t>(index), static_cast<uint16_t>(index + 1),
           static_cast<uint16_t>((static_cast<uint32_t>(fp) >> 9) & (ONE - 1))};
  }
}

// The linear steps over the whole-multiple picture (k times the source),
// as positions in the source itself.
void sharp_steps(int src, int k, int dst, std::vector<Step>& out) {
  linear_steps(src * k, dst, out);
  for (Step& s : out) {
    s.i0 = nearest(s.i0, src, src * k);
    s.i1 = nearest(s.i1, src, src * k);
  }
}

// Where the output's columns and rows come from in `mode`; false for
// nearest pixels, true for linear filtering.
bool build_steps(Scaling mode, const Area& a, std::vector<Step>& cols, std::vector<Step>& rows) {
  const int k = whole_multiple(a.w, a.h);
  const bool exact = a.w == W * k && a.h == H * k;
  if (mode == Scaling::integer || exact) {
    nearest_steps(W, a.w, cols);
    nearest_steps(H, a.h, rows);
    return false;
  }
  sharp_steps(W, k, a.w, cols);
  sharp_steps(H, k, a.h, rows);
  return true;
}

uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

#if defined(VSHOOT_VECTOR_SCALER)
// GCC 12's lane intrinsics leave a masked-off operand undefined on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define VSHOOT_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

const bool has_vbmi = (__builtin_cpu_init(),
                       __builtin_cpu_supports("avx512vbmi") != 0 && __builtin_cpu_supports("avx512bw") != 0);

const bool has_avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);

// A block's table for AVX-512: 64 byte indices of the first and of the
// second pixel (relative to the block's first source pixel), then the two
// 16-bit weights of each of its 32 columns.
struct alignas(64) BlockTable {
  uint8_t i0[64], i1[64];
  uint16_t w0[BLOCK], w1[BLOCK];
};

// The same for AVX2, 16 columns: byte shuffles within each 128-bit lane,
// so each index is followed by a zero byte (0x80) and the shuffle gives
// 16-bit values at once; both lanes see the same 16 source bytes.
struct alignas(32) Avx2Table {
  uint8_t i0[32], i1[32];
  uint16_t w0[16], w1[16];
};

VSHOOT_AVX512 void filter_row_vbmi(const uint8_t* plane, const BlockTable* t, const int* at, const int* base, int n,
                                   uint16_t* out) {
  for (int b = 0; b < n; ++b) {
    const __m512i src = _mm512_loadu_si512(plane + base[b]);
    const __m512i a = _mm512_permutexvar_epi8(_mm512_load_si512(t[b].i0), src);
    const __m512i c = _mm512_permutexvar_epi8(_mm512_load_si512(t[b].i1), src);
    const __m512i a16 = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(a));
    const __m512i c16 = _mm512_cvtepu8_epi16(_mm512_castsi512_si256(c));
    const __m512i sum = _mm512_add_epi16(_mm512_mullo_epi16(a16, _mm512_load_si512(t[b].w0)),
                                         _mm512_mullo_epi16(c16, _mm512_load_si512(t[b].w1)));
    _mm512_storeu_si512(out + at[b], sum);
  }
}

// (w0 * top + w1 * bottom) >> 14 for 32 sums of one colour, in order.
VSHOOT_AVX512 inline __m512i blend_rows(const uint16_t* top, const uint16_t* bottom, __m512i weights) {
  const __m512i t = _mm512_loadu_si512(top), b = _mm512_loadu_si512(bottom);
  const __m512i lo = _mm512_srli_epi32(_mm512_madd_epi16(_mm512_unpacklo_epi16(t, b), weights), 14);
  const __m512i hi = _mm512_srli_epi32(_mm512_madd_epi16(_mm512_unpackhi_epi16(t, b), weights), 14);
  return _mm512_packus_epi32(lo, hi);
}

VSHOOT_AVX512 void blend_row_vbmi(const uint16_t* top, const uint16_t* bottom, int plane_w, int frac, const int* at,
                                  int n, uint32_t* out) {
  const __m512i weights = _mm512_set1_epi32(static_cast<int>((static_cast<uint32_t>(frac) << 16) | (ONE - frac)));
  const __m512i alpha = _mm512_set1_epi16(static_cast<short>(0xFF00));
  const __m512i first = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
  const __m512i second = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
  for (int k = 0; k < n; ++k) {
    const int x = at[k];
    const __m512i b = blend_rows(top + x, bottom + x, weights);
    const __m512i g = blend_rows(top + plane_w + x, bottom + plane_w + x, weights);
    const __m512i r = blend_rows(top + 2 * plane_w + x, bottom + 2 * plane_w + x, weights);
    const __m512i bg = _mm512_or_si512(b, _mm512_slli_epi16(g, 8));
    const __m512i ra = _mm512_or_si512(r, alpha);
    // Pixels 0-3 of every 8 in lo, 4-7 in hi, a 128-bit lane each.
    const __m512i lo = _mm512_unpacklo_epi16(bg, ra), hi = _mm512_unpackhi_epi16(bg, ra);
    _mm512_storeu_si512(out + x, _mm512_permutex2var_epi64(lo, first, hi));
    _mm512_storeu_si512(out + x + 16, _mm512_permutex2var_epi64(lo, second, hi));
  }
}

#define VSHOOT_AVX2 __attribute__((target("avx2")))

VSHOOT_AVX2 void filter_row_avx2(const uint8_t* plane, const Avx2Table* t, const int* at, const int* base, int n,
                                 uint16_t* out) {
  for (int b = 0; b < n; ++b) {
    const __m256i src = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(plane + base[b])));
    const __m256i a = _mm256_shuffle_epi8(src, _mm256_load_si256(reinterpret_cast<const __m256i*>(t[b].i0)));
    const __m256i c = _mm256_shuffle_epi8(src, _mm256_load_si256(reinterpret_cast<const __m256i*>(t[b].i1)));
    const __m256i sum = _mm256_add_epi16(
        _mm256_mullo_epi16(a, _mm256_load_si256(reinterpret_cast<const __m256i*>(t[b].w0))),
        _mm256_mullo_epi16(c, _mm256_load_si256(reinterpret_cast<const __m256i*>(t[b].w1))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at[b]), sum);
  }
}

VSHOOT_AVX2 inline __m256i blend_rows_avx2(const uint16_t* top, const uint16_t* bottom, __m256i weights) {
  const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
  const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, b), weights), 14);
  const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, b), weights), 14);
  return _mm256_packus_epi32(lo, hi);
}

VSHOOT_AVX2 void blend_row_avx2(const uint16_t* top, const uint16_t* bottom, int plane_w, int frac, const int* at,
                                int n, uint32_t* out) {
  const __m256i weights = _mm256_set1_epi32(static_cast<int>((static_cast<uint32_t>(frac) << 16) | (ONE - frac)));
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(0xFF00));
  for (int k = 0; k < n; ++k) {
    const int x = at[k];
    const __m256i b = blend_rows_avx2(top + x, bottom + x, weights);
    const __m256i g = blend_rows_avx2(top + plane_w + x, bottom + plane_w + x, weights);
    const __m256i r = blend_rows_avx2(top + 2 * plane_w + x, bottom + 2 * plane_w + x, weights);
    const __m256i bg = _mm256_or_si256(b, _mm256_slli_epi16(g, 8));
    const __m256i ra = _mm256_or_si256(r, alpha);
    // Pixels 0-3 of every 8 in lo, 4-7 in hi, a 128-bit lane each.
    const __m256i lo = _mm256_unpacklo_epi16(bg, ra), hi = _mm256_unpackhi_epi16(bg, ra);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permute2x128_si256(lo, hi, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8), _mm256_permute2x128_si256(lo, hi, 0x31));
  }
}

// 16 output pixels a step from a window of 16 source colours.
VSHOOT_AVX512 void expand_row_vbmi(const uint32_t* src, const BlockTable* t, const int* at, const int* base, int n,
                                   uint32_t* out) {
  for (int b = 0; b < n; ++b) {
    const __m512i idx0 = _mm512_cvtepu8_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(t[b].i0)));
    const __m512i idx1 = _mm512_cvtepu8_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(t[b].i0 + 16)));
    const __m512i v0 = _mm512_loadu_si512(src + base[b]);
    const __m512i v1 = _mm512_loadu_si512(src + base[b] + 16);
    _mm512_storeu_si512(out + at[b], _mm512_permutex2var_epi32(v0, idx0, v1));
    _mm512_storeu_si512(out + at[b] + 16, _mm512_permutex2var_epi32(v0, idx1, v1));
  }
}
#pragma GCC diagnostic pop
#endif

}  // namespace

void PictureScaler::configure(Scaling mode, int w, int h) {
  mode_ = mode;
  w_ = w;
  h_ = h;
  area_ = picture_area(mode, w, h);
  nearest_ = !build_steps(mode, area_, cols_, rows_);
  filtered_row_[0] = filtered_row_[1] = -1;
  if (!nearest_) {
    planes_.assign(static_cast<size_t>(3 * PLANE), 0);
    for (auto& f : filtered_) f.assign(static_cast<size_t>(3 * area_.w + BLOCK), 0);
  } else {
    row32_.assign(static_cast<size_t>(W * H + 2 * BLOCK), 0);
  }
  build_blocks();
  ready_ = true;
}

// The vector tables: blocks of output columns, the last one moved left to
// end at the area's edge (its overlap is computed twice, the same). Used
// only where every block's source pixels fit one vector (`reach`), which
// upscaling guarantees; otherwise the plain loops.
void PictureScaler::build_blocks() {
  blocks_.clear();
  block_at_.clear();
  block_base_.clear();
  kernel_ = Kernel::plain;
#if defined(VSHOOT_VECTOR_SCALER)
  if (vectors_ == Vectors::widest && has_vbmi && build_tables<BlockTable>(BLOCK, nearest_ ? BLOCK : 64, false)) {
    kernel_ = Kernel::avx512;
    return;
  }
  // AVX2 filters (nearest pixels keep to the plain loops there).
  if (vectors_ != Vectors::none && has_avx2 && !nearest_ && build_tables<Avx2Table>(16, 16, true))
    kernel_ = Kernel::avx2;
#endif
}

#if defined(VSHOOT_VECTOR_SCALER)
// `pairs`: each index takes two bytes, the second a zero (0x80) for the
// shuffle to widen with; false: one byte each.
template <typename Table>
bool PictureScaler::build_tables(int block, int reach, bool pairs) {
  if (area_.w < block) return false;
  const int n = (area_.w + block - 1) / block;
  std::vector<Table> tables(static_cast<size_t>(n));
  std::vector<int> at(static_cast<size_t>(n)), base(static_cast<size_t>(n));
  for (int b = 0; b < n; ++b) {
    const int x0 = std::min(b * block, area_.w - block);
    const int from = cols_[static_cast<size_t>(x0)].i0;
    at[static_cast<size_t>(b)] = x0;
    base[static_cast<size_t>(b)] = from;
    Table& t = tables[static_cast<size_t>(b)];
    std::memset(&t, pairs ? 0x80 : 0, sizeof t.i0 + sizeof t.i1);
    for (int j = 0; j < block; ++j) {
      const Step& s = cols_[static_cast<size_t>(x0 + j)];
      const int d0 = s.i0 - from, d1 = s.i1 - from;
      if (d0 < 0 || d1 >= reach) return false;  // a block too wide for one vector
      // With pairs, output j is in lane j / 8 at 16-bit place j % 8.
      const int at_byte = pairs ? (j / 8) * 16 + (j % 8) * 2 : j;
      t.i0[at_byte] = static_cast<uint8_t>(d0);
      t.i1[at_byte] = static_cast<uint8_t>(d1);
      t.w0[j] = static_cast<uint16_t>(ONE - s.frac);
      t.w1[j] = s.frac;
    }
  }
  blocks_.resize(sizeof(Table) * static_cast<size_t>(n) + 64);
  std::memcpy(const_cast<Table*>(this->tables<Table>()), tables.data(), sizeof(Table) * static_cast<size_t>(n));
  block_at_ = std::move(at);
  block_base_ = std::move(base);
  return true;
}

// The tables in blocks_, at its first 64-byte boundary.
template <typename Table>
const Table* PictureScaler::tables() const {
  const size_t skew = (64 - reinterpret_cast<uintptr_t>(blocks_.data()) % 64) % 64;
  return reinterpret_cast<const Table*>(blocks_.data() + skew);
}
#endif

void PictureScaler::scale(const uint8_t* picture, const uint32_t* lut, uint8_t* out, int pitch) {
  uint8_t* at = out + static_cast<long>(area_.y) * pitch + static_cast<long>(area_.x) * 4;
  if (nearest_) scale_nearest(picture, lut, at, pitch);
  else scale_linear(picture, lut, at, pitch);
}

// Whole multiples (or a picture shrunk below 640x480): each source row
// converted once and spread along the output row, repeated rows copied.
void PictureScaler::scale_nearest(const uint8_t* picture, const uint32_t* lut, uint8_t* out, int pitch) {
  convert_picture(picture, lut, reinterpret_cast<uint8_t*>(row32_.data()), W * 4);
  const size_t row_bytes = static_cast<size_t>(area_.w) * 4;
  int last = -1;
  for (int y = 0; y < area_.h; ++y) {
    uint8_t* dst = out + static_cast<long>(y) * pitch;
    const int from = rows_[static_cast<size_t>(y)].i0;
    if (from == last) {
      std::memcpy(dst, dst - pitch, row_bytes);
      continue;
    }
    last = from;
    const uint32_t* src = row32_.data() + from * W;
    auto* d = reinterpret_cast<uint32_t*>(dst);
#if defined(VSHOOT_VECTOR_SCALER)
    if (kernel_ == Kernel::avx512) {
      expand_row_vbmi(src, tables<BlockTable>(), block_at_.data(), block_base_.data(),
                      static_cast<int>(block_at_.size()), d);
      continue;
    }
#endif
    for (int x = 0; x < area_.w; ++x) d[x] = src[cols_[static_cast<size_t>(x)].i0];
  }
}

// One source row filtered along the row into one of two kept rows; the
// output walks down the source, so each row is filtered once a frame.
const uint16_t* PictureScaler::filtered_row(int source_row) {
  for (int s = 0; s < 2; ++s)
    if (filtered_row_[s] == source_row) {
      filtered_next_ = 1 - s;  // keep this one, the other may go
      return filtered_[s].data();
    }
  const int s = filtered_next_;
  filtered_next_ = 1 - s;
  filtered_row_[s] = source_row;
  uint16_t* f = filtered_[s].data();
  const int aw = area_.w;
  for (int c = 0; c < 3; ++c) {
    const uint8_t* plane = planes_.data() + static_cast<size_t>(c) * PLANE + static_cast<size_t>(source_row) * W;
    uint16_t* o = f + c * aw;
#if defined(VSHOOT_VECTOR_SCALER)
    const int n = static_cast<int>(block_at_.size());
    if (kernel_ == Kernel::avx512) {
      filter_row_vbmi(plane, tables<BlockTable>(), block_at_.data(), block_base_.data(), n, o);
      continue;
    }
    if (kernel_ == Kernel::avx2) {
      filter_row_avx2(plane, tables<Avx2Table>(), block_at_.data(), block_base_.data(), n, o);
      continue;
    }
#endif
    for (int x = 0; x < aw; ++x) {
      const Step& s2 = cols_[static_cast<size_t>(x)];
      o[x] = static_cast<uint16_t>((ONE - s2.frac) * plane[s2.i0] + s2.frac * plane[s2.i1]);
    }
  }
  return f;
}

// Linear filtering: along the rows first (once per source row), then
// between the two rows each output row lies between. The sums are exact,
// so the order gives the same pixels as filtering down the columns first.
void PictureScaler::scale_linear(const uint8_t* picture, const uint32_t* lut, uint8_t* out, int pitch) {
  split_picture(picture, lut, planes_.data(), PLANE);
  filtered_row_[0] = filtered_row_[1] = -1;
  const size_t row_bytes = static_cast<size_t>(area_.w) * 4;
  const int aw = area_.w;
  for (int y = 0; y < area_.h; ++y) {
    uint8_t* dst = out + static_cast<long>(y) * pitch;
    const Step& s = rows_[static_cast<size_t>(y)];
    if (y > 0) {
      const Step& p = rows_[static_cast<size_t>(y - 1)];
      if (p.i0 == s.i0 && p.i1 == s.i1 && p.frac == s.frac) {
        std::memcpy(dst, dst - pitch, row_bytes);
        continue;
      }
    }
    const uint16_t* top = filtered_row(s.i0);
    const uint16_t* bottom = s.frac != 0 ? filtered_row(s.i1) : top;
    auto* d = reinterpret_cast<uint32_t*>(dst);
#if defined(VSHOOT_VECTOR_SCALER)
    const int n = static_cast<int>(block_at_.size());
    if (kernel_ == Kernel::avx512) {
      blend_row_vbmi(top, bottom, aw, s.frac, block_at_.data(), n, d);
      continue;
    }
    if (kernel_ == Kernel::avx2) {
      blend_row_avx2(top, bottom, aw, s.frac, block_at_.data(), n, d);
      continue;
    }
#endif
    const uint32_t w0 = ONE - s.frac, w1 = s.frac;
    for (int x = 0; x < aw; ++x) {
      const uint32_t b = (w0 * top[x] + w1 * bottom[x]) >> 14;
      const uint32_t g = (w0 * top[aw + x] + w1 * bottom[aw + x]) >> 14;
      const uint32_t r = (w0 * top[2 * aw + x] + w1 * bottom[2 * aw + x]) >> 14;
      d[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
}

void scale_picture_reference(Scaling mode, const uint8_t* picture, const uint32_t* lut, uint8_t* out, int w, int h,
                             int pitch) {
  const Area a = picture_area(mode, w, h);
  std::vector<Step> cols, rows;
  const bool linear = build_steps(mode, a, cols, rows);
  for (int y = 0; y < h; ++y) {
    auto* d = reinterpret_cast<uint32_t*>(out + static_cast<long>(y) * pitch);
    for (int x = 0; x < w; ++x) {
      if (x < a.x || x >= a.x + a.w || y < a.y || y >= a.y + a.h) {
        d[x] = 0xFF000000u;
        continue;
      }
      const Step& c = cols[static_cast<size_t>(x - a.x)];
      const Step& r = rows[static_cast<size_t>(y - a.y)];
      const auto at = [&](int row, int col) { return lut[picture[row * W + col]]; };
      if (!linear) {
        d[x] = at(r.i0, c.i0);
        continue;
      }
      uint32_t pixel = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t top = (ONE - c.frac) * channel(at(r.i0, c.i0), shift) + c.frac * channel(at(r.i0, c.i1), shift);
        const uint32_t bottom = (ONE - c.frac) * channel(at(r.i1, c.i0), shift) +
                                c.frac * channel(at(r.i1, c.i1), shift);
        pixel |= (((ONE - r.frac) * top + r.frac * bottom) >> 14) << shift;
      }
      d[x] = pixel;
    }
  }
}

}  // namespace vs
