// Renderer speed: a frame's worth of sprites, a full-screen picture decode
// and a line of story text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/buffers.h"
#include "render/pcx.h"
#include "render/sprites.h"
#include "render/text.h"

namespace {

std::vector<uint8_t> sprite(int w, int h) {
  std::vector<uint8_t> rec(4 + static_cast<size_t>(w * h));
  rec[0] = static_cast<uint8_t>(w);
  rec[2] = static_cast<uint8_t>(h);
  // Mostly opaque with a transparent rim, like the game's sprites.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rec[static_cast<size_t>(4 + y * w + x)] = (x < 4 || x >= w - 4 || y < 4 || y >= h - 4)
                                                    ? 0
                                                    : static_cast<uint8_t>(1 + (x ^ y));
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

// A 640x480 picture encoded as a paint program would: runs over flat areas,
// literals over detail (colours below 0xC0 stand alone, others as runs of 1).
std::vector<uint8_t> picture_file() {
  std::vector<uint8_t> f(vs::PCX_HEADER, 0);
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
  f[8] = 639 & 0xFF, f[9] = 639 >> 8, f[10] = 479 & 0xFF, f[11] = 479 >> 8;
  uint32_t seed = 12345;
  for (int y = 0; y < 480; ++y) {
    int x = 0;
    while (x < 640) {
      seed = seed * 1103515245u + 12345u;
      const int left = 640 - x;
      if ((seed >> 16) % 3 == 0) {
        const int n = std::min(left, 1 + static_cast<int>((seed >> 8) % 63));
        f.push_back(static_cast<uint8_t>(0xC0 | n));
        f.push_back(static_cast<uint8_t>(seed >> 24));
        x += n;
      } else {
        const auto c = static_cast<uint8_t>(seed >> 20);
        if (c >= 0xC0) f.push_back(0xC1);
        f.push_back(c);
        ++x;
      }
    }
  }
  f.push_back(0x0C);
  for (int i = 0; i < 768; ++i) f.push_back(static_cast<uint8_t>(i));
  return f;
}

void BM_ReadpcxFullScreen(benchmark::State& state) {
  vs::FrameBuffers temp;
  vs::init(temp);
  const auto file = picture_file();
  for (auto _ : state) {
    vs::readpcx(file, temp[7]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadpcxFullScreen)->Unit(benchmark::kMicrosecond);

// A story line: 24 syllables with a few spaces and ASCII marks between them.
void BM_HouttextxyStoryLine(benchmark::State& state) {
  vs::FrameBuffers temp;
  vs::init(temp);
  std::vector<uint8_t> fnt(vs::HANGUL_FNT_SIZE);
  uint32_t seed = 99;
  for (auto& b : fnt) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  auto font = std::make_unique<vs::Font>();
  vs::read_font(fnt.data(), *font);
  std::vector<uint8_t> line;
  const uint8_t syllables[4][2] = {{0x88, 0x61}, {0x88, 0x62}, {0xB8, 0xF1}, {0xAE, 0x81}};
  for (int k = 0; k < 24; ++k) {
    line.insert(line.end(), syllables[k % 4], syllables[k % 4] + 2);
    if (k % 5 == 4) line.push_back(' ');
  }
  line.insert(line.end(), {'.', '.', '!', 0});
  const int op = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vs::houttextxy(*font, 20, 200, line.data(), 15, temp[0], op);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HouttextxyStoryLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
