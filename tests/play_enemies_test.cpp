// Enemy waves: the schedule on named slots, the spawn rule, the per-kind
// start data and the movement patterns with their staged paths.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures.h"
#include "game/enemies.h"

namespace vs {
namespace {

using test::enemy_at;

// The kind that slot `slot` spawns into an empty table (0: none).
int slot_kind(Game& g, int slot) {
  g.play.EN.clear();
  g.play.tspoint = 1000;
  g.play.oldtime = -1;
  makeenemy(g.play, 1000 + slot);
  return g.play.EN.count ? g.play.EN[0].kind : 0;
}

struct SlotCase {
  int slot, kind;
  const char* why;
};

TEST(PlayEnemies, ScheduleSlots) {
  auto g = test::make_game();
  // clang-format off
  const SlotCase cases[] = {
      // the opening
      {0, 0, "opening, empty"}, {2, 0, "opening, empty"}, {3, 1, "opening"}, {4, 39, "opening"},
      {5, 0, "opening, empty"}, {7, 51, "opening"}, {8, 40, "opening"}, {10, 51, "opening"},
      {12, 42, "opening"}, {13, 52, "opening"}, {16, 43, "opening"}, {17, 3, "opening"},
      {18, 0, "opening, empty"}, {19, 0, "opening, empty"},
      // slot 20 is cycle position 380: W1 in row 19
      {20, 0, "cycle 380, W1 slot 0"}, {22, 2, "cycle 382, W1 slot 2"}, {28, 8, "cycle 388"},
      {32, 8, "cycle 392"}, {38, 2, "cycle 398"}, {40, 2, "cycle 400, W3 row 20"},
      // slot 240 is cycle position 0 (and overridden); the cycle restarts at 840
      {242, 2, "cycle 2"}, {261, 31, "cycle 21, W2"}, {840, 0, "cycle 0 again"}, {842, 2, "cycle 2 again"},
      {3240, 0, "last restart"}, {3242, 2, "last restart"},
      // W10 and W11 with their p and q
      {167, 39, "W10(39, .) p"}, {169, 0, "W10(39, .) q empty"}, {207, 42, "W11(42, .) p"},
      {209, 0, "W11(42, .) q empty"}, {447, 40, "W10(40, .) p"}, {567, 40, "W10(40, 41) p"},
      {569, 41, "W10(40, 41) q"}, {607, 41, "W11(41, 40) p"}, {609, 40, "W11(41, 40) q"},
      {441, 27, "W10 turret"}, {445, 28, "W10 turret"},
      // the end of the cycle part and the empty tail
      {3599, 23, "cycle 359, W9 slot 19"}, {3600, 0, "tail"}, {3700, 0, "tail"}, {3839, 0, "tail"},
      // overrides
      {21, 50, "override"}, {29, 52, "override"}, {100, 50, "override"}, {107, 51, "override"},
      {240, 52, "override over cycle 0"}, {250, 52, "override"}, {629, 39, "override"},
      {639, 42, "override"}, {1292, 52, "override"}, {2008, 51, "override"}, {3019, 50, "override"},
      {3020, 40, "override"}, {3030, 43, "override"}, {3260, 40, "override"}, {3380, 41, "override"},
      {3390, 44, "override"},
      // outside the schedule
      {3840, 0, "past the schedule"}, {100000, 0, "far past"}, {-1, 0, "before the map phase"},
  };
  // clang-format on
  for (const SlotCase& c : cases) EXPECT_EQ(slot_kind(*g, c.slot), c.kind) << "slot " << c.slot << ": " << c.why;
}

TEST(PlayEnemies, OneSpawnPerHalfSecondAndSkippedSlotsAreLost) {
  auto g = test::make_game();
  Play& p = g->play;
  p.tspoint = 0;
  p.oldtime = -1;
  for (int rt2 : {3, 3, 3, 4, 4}) {  // slots 3 and 4 (kinds 1, 39), several frames each
    makeenemy(p, rt2);
  }
  ASSERT_EQ(p.EN.count, 2);
  EXPECT_EQ(p.EN[0].kind, 1);
  EXPECT_EQ(p.EN[1].kind, 39);

  p.EN.clear();
  makeenemy(p, 6);  // a long frame jumps from slot 6 over 7 (kind 51) to 8
  makeenemy(p, 8);
  ASSERT_EQ(p.EN.count, 1);
  EXPECT_EQ(p.EN[0].kind, 40);
}

TEST(PlayEnemies, AFullTableDropsTheSpawn) {
  auto g = test::make_game();
  Play& p = g->play;
  while (!p.EN.full()) p.EN.append(enemy_at(5, 1, 0));
  p.tspoint = 0;
  p.oldtime = -1;
  makeenemy(p, 3);
  EXPECT_EQ(p.EN.count, 200);
  EXPECT_EQ(p.EN[199].kind, 5);
  EXPECT_EQ(p.oldtime, 3);  // the slot is spent, as if spawned
}

struct StartCase {
  int kind, x, y, life, bkind, maxebl;
};

// A kind or two of each group of the start table, first and last of a
// group where the x or y steps along it. Every scheduled kind's whole start
// record is pinned by play_enemies_schedule_test.cpp.
TEST(PlayEnemies, StartDataByKind) {
  auto g = test::make_game();
  const StartCase cases[] = {
      {1, 64, -10, 15, 1, 2},     {5, 320, -10, 15, 1, 2},   {9, 576, -10, 15, 1, 2},    {10, -10, 60, 80, 1, 30},
      {12, -10, 180, 80, 1, 30},  {13, 650, 60, 80, 1, 30},  {14, 650, 120, 80, 1, 30},  {16, 64, -20, 120, 0, 0},
      {24, 576, -20, 120, 0, 0},  {25, 64, -25, 150, 2, 25}, {27, 320, -25, 150, 2, 25}, {29, 576, -25, 150, 2, 25},
      {30, 64, -20, 220, 0, 0},   {37, 512, -20, 220, 0, 0}, {39, -10, 60, 150, 1, 40},  {40, -10, 120, 170, 1, 40},
      {41, -10, 180, 190, 1, 40}, {42, 650, 60, 150, 1, 40}, {44, 650, 180, 190, 1, 40}, {50, 64, -20, 2, 0, 0},
      {51, 340, -20, 2, 0, 0},    {52, 128, -20, 2, 0, 0},
  };
  for (const StartCase& c : cases) {
    int slot = 0;
    while (slot < 3840 && slot_kind(*g, slot) != c.kind) ++slot;
    ASSERT_LT(slot, 3840) << "kind " << c.kind << " is never scheduled";
    const ENEMY& e = g->play.EN[0];
    EXPECT_EQ(e.x, c.x) << "kind " << c.kind;
    EXPECT_EQ(e.y, c.y) << "kind " << c.kind;
    EXPECT_EQ(e.life, c.life) << "kind " << c.kind;
    EXPECT_EQ(e.bkind, c.bkind) << "kind " << c.kind;
    EXPECT_EQ(e.maxeblcnt, c.maxebl) << "kind " << c.kind;
    EXPECT_EQ(e.mcnt, c.kind == 1 ? 5 : 0) << "kind " << c.kind;
    EXPECT_EQ(e.bst, 10);
    EXPECT_EQ(e.ptstep + e.snapshot + e.cmeblcnt + e.ssflag + e.extra, 0);
  }
}

struct StepCase {
  int kind, dx, dy;
};

TEST(PlayEnemies, StraightMovementByKind) {
  const StepCase cases[] = {{1, 0, 6},  {9, 0, 6},   {50, 0, 6},  {52, 0, 6}, {10, 5, 0},
                            {12, 5, 0}, {13, -5, 0}, {15, -5, 0}, {25, 0, 1}, {29, 0, 1},
                            {30, 0, 4}, {38, 0, 4},  {45, 0, 0},  {53, 0, 0}, {0, 0, 0}};
  for (const StepCase& c : cases) {
    auto g = test::make_game();
    g->play.EN.append(enemy_at(c.kind, 300, 200));
    for (int f = 0; f < 3; ++f) enemymove(g->play);
    EXPECT_EQ(g->play.EN[0].x, 300 + 3 * c.dx) << "kind " << c.kind;
    EXPECT_EQ(g->play.EN[0].y, 200 + 3 * c.dy) << "kind " << c.kind;
  }
}

// Spawns `kind` from the schedule and moves it `frames` times.
ENEMY after_frames(int kind, int frames) {
  auto g = test::make_game();
  int slot = 0;
  while (slot_kind(*g, slot) != kind) ++slot;
  for (int f = 0; f < frames; ++f) enemymove(g->play);
  return g->play.EN[0];
}

struct PathCase {
  int kind, frame, x, y, ptstep;
};

// A stage that is passed applies the next stage's step in the same frame.
TEST(PlayEnemies, StagedPathsAdvanceWithinTheFrame) {
  const PathCase cases[] = {
      // dive: y 82 after stage 0 in frame 17, then 6 more for stage 1
      {16, 16, 64, 76, 0},
      {16, 17, 64, 88, 1},
      {16, 22, 64, 118, 1},
      {16, 23, 64, 132, 2},
      {16, 27, 64, 164, 2},
      {16, 28, 64, 218, 3},
      {16, 29, 64, 264, 3},
      // from the left: x 182 in frame 48, then stage 1 to (183, 61)
      {39, 47, 178, 60, 0},
      {39, 48, 183, 61, 1},
      {39, 65, 200, 78, 1},
      {39, 66, 206, 83, 2},
      {39, 86, 306, 163, 2},
      {39, 87, 343, 195, 3},
      {39, 88, 375, 223, 3},
      // from the right: 458 satisfies x <= 459, then (457, 61)
      {42, 47, 462, 60, 0},
      {42, 48, 457, 61, 1},
      {42, 65, 440, 78, 1},
      {42, 66, 434, 83, 2},
      {42, 87, 297, 195, 3},
  };
  for (const PathCase& c : cases) {
    const ENEMY e = after_frames(c.kind, c.frame);
    EXPECT_EQ(e.x, c.x) << "kind " << c.kind << " frame " << c.frame;
    EXPECT_EQ(e.y, c.y) << "kind " << c.kind << " frame " << c.frame;
    EXPECT_EQ(e.ptstep, c.ptstep) << "kind " << c.kind << " frame " << c.frame;
  }
}

}  // namespace
}  // namespace vs
