// The windowed presentation's conversion: a play picture of palette
// indices through the colour registers into 32-bit colours, as written
// into the streaming texture each frame; its floor is the store of the
// 1.2 MB it writes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dac_picture.h"
#include "platform/scaler.h"

namespace {

struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 512);
  std::vector<uint8_t> dac = std::vector<uint8_t>(768);
  std::vector<uint8_t> out = std::vector<uint8_t>(640 * 480 * 4);
  uint32_t lut[256]{};
  Picture() {
    uint32_t seed = 1;
    for (auto& p : pixels) {
      seed = seed * 1103515245u + 12345u;
      p = static_cast<uint8_t>(seed >> 24);
    }
    for (size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<uint8_t>(i % 64);
  }
};

void BM_PresentConversion(benchmark::State& state) {
  Picture p;
  for (auto _ : state) {
    vs::dac_colours(p.dac.data(), p.lut);
    vs::convert_picture(p.pixels.data(), p.lut, p.out.data(), 640 * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentConversion)->Unit(benchmark::kMicrosecond);

void BM_PresentConversionScalar(benchmark::State& state) {
  Picture p;
  for (auto _ : state) {
    vs::dac_colours(p.dac.data(), p.lut);
    vs::convert_picture_scalar(p.pixels.data(), p.lut, p.out.data(), 640 * 4);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentConversionScalar)->Unit(benchmark::kMicrosecond);

// The floor: the same bytes stored.
void BM_PresentConversionFloor(benchmark::State& state) {
  Picture p;
  for (auto _ : state) {
    std::memset(p.out.data(), static_cast<int>(state.iterations() & 0xFF), p.out.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentConversionFloor)->Unit(benchmark::kMicrosecond);

// The window surface's scaler: the picture into a full 1920x1080 screen
// (sharp: 2x, then linear to 1440x1080) and into a 1280x960 window (2x
// exactly: nearest pixels only), with the widest vectors, with AVX2 (what a
// processor without AVX-512 VBMI runs) and with the plain loops; the
// floor is the store of the output's bytes.
using Vectors = vs::PictureScaler::Vectors;
void scale_to(benchmark::State& state, vs::Scaling mode, int w, int h, Vectors vectors) {
  Picture p;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  vs::PictureScaler s(vectors);
  s.configure(mode, w, h);
  for (auto _ : state) {
    vs::dac_colours(p.dac.data(), p.lut);
    s.scale(p.pixels.data(), p.lut, out.data(), w * 4);
    benchmark::ClobberMemory();
  }
}
void BM_ScaleFullScreenSharp(benchmark::State& state) {
  scale_to(state, vs::Scaling::sharp, 1920, 1080, Vectors::widest);
}
BENCHMARK(BM_ScaleFullScreenSharp)->Unit(benchmark::kMicrosecond);
void BM_ScaleFullScreenSharpAvx2(benchmark::State& state) {
  scale_to(state, vs::Scaling::sharp, 1920, 1080, Vectors::avx2);
}
BENCHMARK(BM_ScaleFullScreenSharpAvx2)->Unit(benchmark::kMicrosecond);
void BM_ScaleFullScreenSharpPlain(benchmark::State& state) {
  scale_to(state, vs::Scaling::sharp, 1920, 1080, Vectors::none);
}
BENCHMARK(BM_ScaleFullScreenSharpPlain)->Unit(benchmark::kMicrosecond);
void BM_ScaleWindow2x(benchmark::State& state) { scale_to(state, vs::Scaling::sharp, 1280, 960, Vectors::widest); }
BENCHMARK(BM_ScaleWindow2x)->Unit(benchmark::kMicrosecond);
void BM_ScaleWindow2xPlain(benchmark::State& state) { scale_to(state, vs::Scaling::sharp, 1280, 960, Vectors::none); }
BENCHMARK(BM_ScaleWindow2xPlain)->Unit(benchmark::kMicrosecond);

void BM_ScaleFullScreenFloor(benchmark::State& state) {
  std::vector<uint8_t> out(1440 * 1080 * 4);
  for (auto _ : state) {
    std::memset(out.data(), static_cast<int>(state.iterations() & 0xFF), out.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScaleFullScreenFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
