// Collision and animation speed with the tables at their capacities: the
// heaviest frames the collision checks and the explosions can see.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/boss.h"
#include "game/collisions.h"
#include "game/world.h"

namespace {

std::unique_ptr<vs::Game> world() {
  auto g = std::make_unique<vs::Game>();
  vs::init(g->gfx.temp);
  return g;
}

// 200 enemies and 200 shots that all miss each other, 400 bullets that
// miss the ship: collcheck tests every pair and every bullet and changes
// nothing, so each iteration sees the same full tables.
void BM_CollcheckFullTablesNoHits(benchmark::State& state) {
  auto g = world();
  vs::Play& p = g->play;
  p.ms.x = 320;
  p.ms.y = 400;
  for (int i = 0; i < 200; ++i) {
    vs::ENEMY e{};
    e.kind = 1 + i % 44;
    e.x = (i * 37) % 640;
    e.y = 40 + (i % 5) * 10;  // a band at the top
    e.life = 100;
    p.EN.append(e);
    p.BL.append(vs::MYBL{(i * 53) % 640, 300, 1, 5, 0, -40});  // a band below it
  }
  for (int i = 0; i < 400; ++i) p.EBL.append(vs::EBILLET{(i * 29) % 640, 200, 0, 0, 1 + i % 3, 0, 0});
  for (auto _ : state) {
    vs::collcheck(*g);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * (200 * 200 + 400));
}
BENCHMARK(BM_CollcheckFullTablesNoHits)->Unit(benchmark::kMicrosecond);

// 300 explosions and 300 sparks drawn and advanced, refilled each round.
void BM_ShowcolideFullTables(benchmark::State& state) {
  auto g = world();
  const auto rec = std::make_unique<uint8_t[]>(4 + 64 * 64);
  rec[0] = 64;
  rec[2] = 64;
  for (int i = 4; i < 4 + 64 * 64; ++i) rec[i] = static_cast<uint8_t>(1 + i % 200);
  for (auto& s : g->res.grim) s = rec.get();
  vs::Play& p = g->play;
  for (auto _ : state) {
    state.PauseTiming();
    p.CL.clear();
    p.SCL.clear();
    for (int i = 0; i < 300; ++i) {
      p.CL.append({(i * 37) % 640, (i * 53) % 480, 1, i % 8, 0});
      p.SCL.append({(i * 41) % 640, (i * 59) % 480, 0, i % 4, 0});
    }
    state.ResumeTiming();
    vs::showcolide(*g);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_ShowcolideFullTables)->Unit(benchmark::kMicrosecond);

}  // namespace
