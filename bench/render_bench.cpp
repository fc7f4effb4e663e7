// Renderer speed: a frame's worth of sprites, a full-screen picture decode
// and a line of story text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "render/buffers.h"
#include "render/sprites.h"

namespace {

std::vector<uint8_t> sprite(int w, int h) {
  std::vector<uint8_t> rec(4 + static_cast<size_t>(w * h));
  rec[0] = static_cast<uint8_t>(w);
  rec[2] = static_cast<uint8_t>(h);
  // Mostly opaque with a transparent rim, like the game's sprites.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rec[static_cast<size_t>(4 + y * w + x)] = (x < 4 || x >= w - 4 || y < 4 || y >= h - 4) ? 0 : static_cast<uint8_t>(1 + (x ^ y));
  return rec;
}

// 600 sprites of 40x40 spread over the screen, some clipped at the edges:
// about what a busy frame of play draws.
void BM_Putico2Frame(benchmark::State& state) {
  vs::FrameBuffers temp;
  vs::init(temp);
  const auto rec = sprite(40, 40);
  for (auto _ : state) {
    for (int n = 0; n < 600; ++n) vs::putico2((n * 37) % 680 - 20, (n * 53) % 520 - 20, rec.data(), temp[0]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_Putico2Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
