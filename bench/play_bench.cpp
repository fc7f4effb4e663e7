// Play speed: one whole play frame while the map scrolls and every gameplay
// table is full (200 enemies, 200 shots, 400 enemy bullets, 30 items, 300
// explosions and 300 sparks), with sprites of the sizes the game loads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/enemies.h"
#include "game/enemyfire.h"
#include "game/frame.h"
#include "game/map.h"
#include "game/world.h"
#include "resources/sizetables.h"

namespace {

// The widest w <= sqrt(area) that divides the area: a sprite of the record's size.
std::vector<uint8_t> sprite_of_size(int bytes, uint8_t color) {
  const int area = bytes - 4;
  int w = static_cast<int>(std::sqrt(static_cast<double>(area)));
  while (w > 1 && area % w != 0) --w;
  const int h = area / w;
  std::vector<uint8_t> r(static_cast<size_t>(bytes), color);
  r[0] = static_cast<uint8_t>(w), r[1] = static_cast<uint8_t>(w >> 8);
  r[2] = static_cast<uint8_t>(h), r[3] = static_cast<uint8_t>(h >> 8);
  for (int x = 0; x < w; ++x) r[static_cast<size_t>(4 + x)] = 0;  // a transparent top row
  return r;
}

struct World {
  std::unique_ptr<vs::Game> g = std::make_unique<vs::Game>();
  std::vector<std::vector<uint8_t>> sprites;  // reserved: the tables point into it
  vs::Play start;

  World() {
    vs::init(g->gfx.temp);
    sprites.reserve(vs::GRIM_COUNT + vs::PICS_COUNT + 3);
    for (int i = 0; i < vs::GRIM_COUNT; ++i) {
      sprites.push_back(sprite_of_size(vs::gecharsize[static_cast<size_t>(i)], static_cast<uint8_t>(1 + i)));
      g->res.grim[static_cast<size_t>(i)] = sprites.back().data();
    }
    for (int i = 0; i < vs::PICS_COUNT; ++i) {
      sprites.push_back(sprite_of_size(vs::gfntsize[static_cast<size_t>(i)], static_cast<uint8_t>(200 + i)));
      g->res.pics[static_cast<size_t>(i)] = sprites.back().data();
    }
    for (int i = 0; i < 3; ++i) {  // the boss: a body and two wings
      sprites.push_back(sprite_of_size(4 + (i == 0 ? 120 * 120 : 200 * 100), static_cast<uint8_t>(250 + i)));
      g->res.bos[static_cast<size_t>(i)] = sprites.back().data();
    }
    g->res.tile.assign(vs::TILE_BYTES, 7);
    vs::newgame(*g);
    vs::Play& p = g->play;
    p.playerstartflag = 0;
    p.fadeccnt = 100;
    p.misnum = 4;
    p.sbnum = 4;
    p.crtblpower = 8;
    vs::game(*g);  // the first screen of the map
    fill(p);
    start = p;
  }

  // Everything spread over the screen, of every drawn kind.
  static void fill(vs::Play& p) {
    constexpr int kinds[] = {1, 5, 9, 11, 14, 17, 21, 26, 28, 31, 35, 40, 43, 50, 52};
    for (int i = 0; !p.EN.full(); ++i) {
      vs::ENEMY e{};
      e.kind = kinds[i % 15];
      e.x = 20 + (i * 37) % 600;
      e.y = 20 + (i * 53) % 440;
      e.life = 100;
      e.bkind = 1;
      e.maxeblcnt = 1000;
      e.mcnt = 100;
      p.EN.append(e);
    }
    for (int i = 0; !p.BL.full(); ++i) p.BL.append(vs::MYBL{(i * 29) % 640, 40 + (i * 41) % 440, i % 3 == 0 ? 5 : 1, 5, 0, -1});
    for (int i = 0; !p.EBL.full(); ++i) {
      vs::EBILLET b{};
      b.x = (i * 31) % 640, b.y = (i * 43) % 480, b.kind = 1 + i % 3, b.dx = 1;
      p.EBL.append(b);
    }
    for (int i = 0; !p.ITM.full(); ++i) p.ITM.append(vs::EBILLET{(i * 61) % 640, (i * 67) % 480, 0, 1, 1 + i % 3, 0, 0});
    for (int i = 0; !p.CL.full(); ++i) p.CL.append(vs::COLE{(i * 71) % 640, (i * 73) % 480, 1, 0, 0});
    for (int i = 0; !p.SCL.full(); ++i) p.SCL.append(vs::COLE{(i * 79) % 640, (i * 83) % 480, 1, 0, 0});
  }
};

void BM_PlayFrameFullTables(benchmark::State& state) {
  World w;
  vs::Game& g = *w.g;
  for (auto _ : state) {
    state.PauseTiming();
    g.play = w.start;          // full tables again, the map still scrolling
    g.input.asci[0x1d] = 1;    // a Ctrl press: the volley meets a full table
    state.ResumeTiming();
    benchmark::DoNotOptimize(vs::game(g));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlayFrameFullTables)->Unit(benchmark::kMicrosecond);

// The map alone: two block copies and one new pixel row.
void BM_MapScrollStep(benchmark::State& state) {
  World w;
  vs::Game& g = *w.g;
  for (auto _ : state) {
    if (g.play.tcnt > 3800) g.play.tcnt = 1;
    vs::mapscroll(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MapScrollStep)->Unit(benchmark::kMicrosecond);

// Enemy update and fire with 200 enemies and a full bullet table.
void BM_EnemiesAndFire(benchmark::State& state) {
  World w;
  vs::Game& g = *w.g;
  for (auto _ : state) {
    state.PauseTiming();
    g.play = w.start;
    state.ResumeTiming();
    vs::checkenemy(g);
    vs::makeebl(g);
    vs::checkebl(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EnemiesAndFire)->Unit(benchmark::kMicrosecond);

}  // namespace
