// The windowed presentation's conversion: a play picture of palette
// indices through the colour registers into 32-bit colours, as written
// into the streaming texture each frame; its floor is the store of the
// 1.2 MB it writes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dac_picture.h"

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

}  // namespace
