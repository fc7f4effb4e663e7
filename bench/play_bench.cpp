// Play speed: one whole play frame while the map scrolls and every gameplay
// table is full (200 enemies, 200 shots, 400 enemy bullets, 30 items, 300
// explosions and 300 sparks), with sprites of the sizes the game loads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/full_tables.h"
#include "game/enemies.h"
#include "game/enemyfire.h"
#include "game/frame.h"
#include "game/map.h"
#include "game/world.h"
#include "resources/sizetables.h"
#include "shell/frontend.h"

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
    vs::start_new_game(g->play);
    vs::Play& p = g->play;
    p.playerstartflag = 0;
    p.fadeccnt = 100;
    p.misnum = 4;
    p.sbnum = 4;
    p.crtblpower = 8;
    vs::game(*g, 0);  // the first screen of the map
    vs::bench::fill_tables(p);
    start = p;
  }
};

void BM_PlayFrameFullTables(benchmark::State& state) {
  World w;
  vs::Game& g = *w.g;
  for (auto _ : state) {
    state.PauseTiming();
    g.play = w.start;        // full tables again, the map still scrolling
    g.input.asci[0x1d] = 1;  // a Ctrl press: the volley meets a full table
    state.ResumeTiming();
    benchmark::DoNotOptimize(vs::game(g, 0));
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
    vs::mapscroll(g, 0);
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
    vs::makeebl(g.play);
    vs::checkebl(g);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EnemiesAndFire)->Unit(benchmark::kMicrosecond);

}  // namespace
