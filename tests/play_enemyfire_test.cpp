// Enemy update and fire: the sixteen-direction aim, fire timing, removal at
// the play-area and screen edges, the animation counters and the bullets.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures.h"
#include "game/enemies.h"
#include "game/enemyfire.h"

namespace vs {
namespace {

// Spawn what the schedule's slot sends, in the first frame of its half-second.
void spawn_from_slot(Game& g, int slot) {
  g.play.tspoint = 0;
  g.play.oldtime = -1;
  makeenemy(g.play, slot);
}

using test::enemy_at;

EBILLET bullet(int kind, int x, int y, int dx, int dy) {
  EBILLET b{};
  b.kind = kind;
  b.x = x;
  b.y = y;
  b.dx = dx;
  b.dy = dy;
  return b;
}

uint8_t px(const Game& g, int x, int y) { return g.gfx.temp[0][static_cast<size_t>(y * 640 + x)]; }
uint8_t color_of(int grim) { return static_cast<uint8_t>(1 + grim % 255); }  // the fixture's sprites

struct AimCase {
  int x1, y1, x2, y2, dir;
};

TEST(PlayEnemyFire, WdegreeregionSectors) {
  const AimCase cases[] = {
      // float quotient against double thresholds
      {5, 1, 0, 0, 3},
      {2, 3, 0, 0, 2},
      {100, 503, 0, 0, 0},
      {100, 67, 0, 0, 2},
      // straight lines and a source on the target
      {7, 0, 0, 0, 4},
      {-7, 0, 0, 0, 12},
      {0, 9, 0, 0, 0},
      {0, -9, 0, 0, 8},
      {0, 0, 0, 0, 0},
      // each sector in each quadrant: r = 10, 2, 1, 0.5, 0.1
      {1, 10, 0, 0, 0},
      {10, 20, 0, 0, 1},
      {10, 10, 0, 0, 2},
      {10, 5, 0, 0, 3},
      {10, 1, 0, 0, 4},
      {1, -10, 0, 0, 8},
      {10, -20, 0, 0, 7},
      {10, -10, 0, 0, 6},
      {10, -5, 0, 0, 5},
      {10, -1, 0, 0, 4},
      {-1, 10, 0, 0, 0},
      {-10, 20, 0, 0, 15},
      {-10, 10, 0, 0, 14},
      {-10, 5, 0, 0, 13},
      {-10, 1, 0, 0, 12},
      {-1, -10, 0, 0, 8},
      {-10, -20, 0, 0, 9},
      {-10, -10, 0, 0, 10},
      {-10, -5, 0, 0, 11},
      {-10, -1, 0, 0, 12},
      // the ship as target, the enemy as source
      {320, 400, 320, 100, 0},
      {320, 400, 100, 400, 4},
      {320, 100, 500, 280, 10},
  };
  for (const AimCase& c : cases)
    EXPECT_EQ(wdegreeregion(c.x1, c.y1, c.x2, c.y2), c.dir) << c.x1 << "," << c.y1 << " from " << c.x2 << "," << c.y2;
}

// Frames (counted from the spawn frame as 1) in which the enemy of `slot`
// fired, running the frame's order: spawn, move and draw, fire.
std::vector<int> shot_frames(int slot, int frames) {
  auto g = test::make_game();
  Play& p = g->play;
  p.ms = MYSHIP{};
  p.ms.x = 320;
  p.ms.y = 400;
  p.tspoint = 0;
  p.oldtime = -1;
  std::vector<int> out;
  for (int f = 1; f <= frames; ++f) {
    if (f == 1) makeenemy(p, slot);
    checkenemy(*g);
    const int before = p.EBL.count;
    makeebl(g->play);
    if (p.EBL.count > before) out.push_back(f);
  }
  return out;
}

TEST(PlayEnemyFire, FireTiming) {
  // A kind-2 straight flier (slot 22): two shots in its life.
  EXPECT_EQ(shot_frames(22, 80), (std::vector<int>{11, 22}));
  // Kind 1 starts its timer at 5 (slot 3).
  EXPECT_EQ(shot_frames(3, 80), (std::vector<int>{6, 17}));
  // A side crosser (kind 10, slot 340): every third frame, thirty shots.
  std::vector<int> crosser;
  for (int f = 3; f <= 90; f += 3) crosser.push_back(f);
  EXPECT_EQ(shot_frames(340, 130), crosser);
  // A side-entry enemy (kind 39, slot 4) switches to stage 1's interval of
  // 2 in the frame it enters stage 1 (48).
  const auto entry = shot_frames(4, 54);
  EXPECT_EQ(entry, (std::vector<int>{21, 42, 48, 51, 54}));
}

// Whole lives: the side-entry interval follows every stage of the path
// (20, 2, 6, then 100, which never comes before the enemy leaves at x 660),
// turrets fire every 51st frame until they leave the bottom, and the kinds
// without a shot allowance never fire.
TEST(PlayEnemyFire, FireTimingOverWholeLives) {
  const std::vector<int> entry = {21, 42, 48, 51, 54, 57, 60, 63, 70, 77, 84};
  EXPECT_EQ(shot_frames(4, 200), entry) << "kind 39";
  EXPECT_EQ(shot_frames(12, 200), entry) << "kind 42";
  std::vector<int> turret;
  for (int f = 51; f <= 536; f += 51) turret.push_back(f);
  EXPECT_EQ(shot_frames(441, 600), turret) << "kind 27";
  const std::vector<int> none;
  EXPECT_EQ(shot_frames(425, 200), none) << "a staged diver";
  EXPECT_EQ(shot_frames(261, 200), none) << "a three-piece enemy";
  EXPECT_EQ(shot_frames(21, 200), none) << "an item carrier";
}

TEST(PlayEnemyFire, TurretsFireLargeBullets) {
  auto g = test::make_game();
  Play& p = g->play;
  spawn_from_slot(*g, 441);  // kind 27
  for (int f = 1; f <= 51; ++f) {
    checkenemy(*g);
    makeebl(g->play);
  }
  ASSERT_EQ(p.EBL.count, 1);
  EXPECT_EQ(p.EBL[0].kind, 2);
}

TEST(PlayEnemyFire, ShotIsAimedAtTheShip) {
  auto g = test::make_game();
  Play& p = g->play;
  p.ms.x = 100;
  p.ms.y = 400;
  ENEMY e = enemy_at(5, 320, 100);
  e.bkind = 1;
  e.maxeblcnt = 2;
  e.mcnt = 10;
  p.EN.append(e);
  makeebl(g->play);
  ASSERT_EQ(p.EBL.count, 1);
  const EBILLET& b = p.EBL[0];
  // dx -220, dy 300: r 1.36, left and below: direction 14.
  EXPECT_EQ(b.x, 320);
  EXPECT_EQ(b.y, 100);
  EXPECT_EQ(b.dx, -7);
  EXPECT_EQ(b.dy, 7);
  EXPECT_EQ(b.kind, 1);
  EXPECT_EQ(b.snshot, 0);
  EXPECT_EQ(p.EN[0].mcnt, 0);
  EXPECT_EQ(p.EN[0].cmeblcnt, 1);
}

TEST(PlayEnemyFire, AFullBulletTableDropsTheShot) {
  auto g = test::make_game();
  Play& p = g->play;
  while (!p.EBL.full()) p.EBL.append(bullet(2, 5, 5, 0, 0));
  ENEMY e = enemy_at(5, 320, 100);
  e.bkind = 1;
  e.maxeblcnt = 2;
  e.mcnt = 10;
  p.EN.append(e);
  makeebl(g->play);
  EXPECT_EQ(p.EBL.count, 400);
  EXPECT_EQ(p.EBL[399].kind, 2);
  EXPECT_EQ(p.EN[0].cmeblcnt, 1);  // the enemy spent the shot all the same
}

struct EdgeCase {
  int x, y;
  bool stays;
};

TEST(PlayEnemyFire, EnemiesLeaveAtThePlayAreaEdges) {
  const EdgeCase cases[] = {{300, 510, true}, {300, 511, false}, {300, -30, true}, {300, -31, false},
                            {-20, 200, true}, {-21, 200, false}, {660, 200, true}, {661, 200, false}};
  for (const EdgeCase& c : cases) {
    auto g = test::make_game();
    g->play.EN.append(enemy_at(45, c.x, c.y));  // a kind that neither moves nor shows
    g->play.EN.append(enemy_at(46, 300, 300));
    checkenemy(*g);
    EXPECT_EQ(g->play.EN.count, c.stays ? 2 : 1) << c.x << "," << c.y;
    EXPECT_EQ(g->play.EN[g->play.EN.count - 1].kind, 46);  // the later record moved down
  }
}

TEST(PlayEnemyFire, TurretIsRemovedInIts536thFrame) {
  auto g = test::make_game();
  Play& p = g->play;
  spawn_from_slot(*g, 441);  // kind 27
  ASSERT_EQ(p.EN[0].kind, 27);
  for (int f = 1; f <= 535; ++f) checkenemy(*g);
  ASSERT_EQ(p.EN.count, 1);
  EXPECT_EQ(p.EN[0].y, 510);
  checkenemy(*g);
  EXPECT_EQ(p.EN.count, 0);
}

TEST(PlayEnemyFire, BulletsLeaveAtTheScreenEdgesAfterBeingDrawnAndMoved) {
  const EdgeCase cases[] = {{-10, 200, true}, {-11, 200, false}, {650, 200, true}, {651, 200, false},
                            {300, -10, true}, {300, -11, false}, {300, 490, true}, {300, 491, false}};
  for (const EdgeCase& c : cases) {
    auto g = test::make_game();
    g->play.EBL.append(bullet(1, c.x, c.y, 0, 0));
    checkebl(*g);
    EXPECT_EQ(g->play.EBL.count, c.stays ? 1 : 0) << c.x << "," << c.y;
  }

  auto g = test::make_game();
  Play& p = g->play;
  p.EBL.append(bullet(1, 100, 100, 4, 9));
  p.EBL.append(bullet(2, 200, 100, -7, 7));
  p.EBL.append(bullet(4, 300, 100, 5, 5));  // an unknown kind: neither drawn nor moved
  checkebl(*g);
  EXPECT_EQ(px(*g, 100, 100), color_of(75));  // drawn where it stood
  EXPECT_EQ(px(*g, 200, 100), color_of(76));
  EXPECT_EQ(px(*g, 300, 100), 0);
  EXPECT_EQ(p.EBL[0].x, 104);
  EXPECT_EQ(p.EBL[0].y, 109);
  EXPECT_EQ(p.EBL[1].x, 193);
  EXPECT_EQ(p.EBL[2].x, 300);
}

TEST(PlayEnemyFire, BossShotsAnimateThroughSixFrames) {
  auto g = test::make_game();
  Play& p = g->play;
  p.EBL.append(bullet(3, 300, 200, 0, 0));
  for (int f = 0; f < 8; ++f) {
    g->gfx.temp[0].fill(0);
    checkebl(*g);
    EXPECT_EQ(px(*g, 300, 200), color_of(153 + f % 6)) << "frame " << f;
    EXPECT_EQ(p.EBL[0].snshot, (f + 1) % 6);
  }
}

// The sprite drawn for one enemy over successive frames.
std::vector<int> drawn(ENEMY e, int frames, int index = 0) {
  auto g = test::make_game();
  for (int i = 0; i < index; ++i) g->play.EN.append(enemy_at(45, 300, 300));
  g->play.EN.append(e);
  std::vector<int> out;
  for (int f = 0; f < frames; ++f) {
    g->gfx.temp[0].fill(0);
    checkenemy(*g);
    const ENEMY& now = g->play.EN[index];
    out.push_back(px(*g, now.x, now.y) - 1);
  }
  return out;
}

TEST(PlayEnemyFire, AnimationCounters) {
  // Straight fliers: seven counter values over six frames, offset by the index.
  EXPECT_EQ(drawn(enemy_at(3, 300, 0), 9), (std::vector<int>{38, 39, 40, 41, 42, 43, 38, 38, 39}));
  EXPECT_EQ(drawn(enemy_at(3, 300, 0), 8, 2), (std::vector<int>{40, 41, 42, 43, 38, 39, 40, 40}));
  // Side crossers and side-entry enemies: nine values over eight frames.
  EXPECT_EQ(drawn(enemy_at(11, 0, 120), 11), (std::vector<int>{67, 68, 69, 70, 71, 72, 73, 74, 67, 67, 68}));
  EXPECT_EQ(drawn(enemy_at(43, 500, 120), 3), (std::vector<int>{67, 68, 69}));
  // Divers by stage; item carriers.
  ENEMY diver = enemy_at(18, 192, 76);
  EXPECT_EQ(drawn(diver, 1), (std::vector<int>{19}));  // passes 80 at once: stage 1
  diver.ptstep = 3;
  EXPECT_EQ(drawn(diver, 1), (std::vector<int>{20}));
  EXPECT_EQ(drawn(enemy_at(51, 340, 0), 2), (std::vector<int>{87, 87}));
}

// The first frame of every kind from a fresh record (counter 0, stage 0,
// table index 0), placed where no staged path passes a threshold.
TEST(PlayEnemyFire, FirstSpriteOfEveryKind) {
  for (int kind = 0; kind <= 54; ++kind) {
    int want = -1;  // nothing drawn
    if (kind >= 1 && kind <= 9) want = 38;
    else if ((kind >= 10 && kind <= 15) || (kind >= 39 && kind <= 44)) want = 67;
    else if (kind >= 16 && kind <= 24) want = 18;
    else if (kind >= 25 && kind <= 29) want = 22;  // the ship straight below
    else if (kind >= 30 && kind <= 38) want = 56;
    else if (kind >= 50 && kind <= 52) want = 87;
    auto g = test::make_game();
    g->play.ms.x = 100;
    g->play.ms.y = 400;
    g->play.EN.append(enemy_at(kind, 100, 40));
    checkenemy(*g);
    ASSERT_EQ(g->play.EN.count, 1);
    const ENEMY& e = g->play.EN[0];
    EXPECT_EQ(px(*g, e.x, e.y) - 1, want) << "kind " << kind;
  }
}

// Enemies leave before any is drawn, so a straight flier's frame takes the
// index it has after the removals of that frame.
TEST(PlayEnemyFire, RemovalComesBeforeDrawing) {
  auto g = test::make_game();
  Play& p = g->play;
  p.EN.append(enemy_at(5, 320, 505));  // 511 after its step: leaves
  p.EN.append(enemy_at(7, 448, 200));
  checkenemy(*g);
  ASSERT_EQ(p.EN.count, 1);
  EXPECT_EQ(px(*g, 448, 206), color_of(38)) << "drawn as index 0";
}

// The turret turns to the ship anew in every frame.
TEST(PlayEnemyFire, TurretFollowsTheShip) {
  auto g = test::make_game();
  Play& p = g->play;
  p.EN.append(enemy_at(27, 320, 199));
  const struct {
    int ship_x, ship_y, dir;
  } cases[] = {{320, 400, 0}, {600, 200, 4}, {320, 0, 8}, {0, 200, 12}, {600, 0, 6}, {40, 460, 14}};
  for (const auto& c : cases) {
    p.ms.x = c.ship_x;
    p.ms.y = c.ship_y;
    g->gfx.temp[0].fill(0);
    checkenemy(*g);
    const ENEMY& e = p.EN[0];
    EXPECT_EQ(e.snapshot, c.dir) << c.ship_x << "," << c.ship_y;
    EXPECT_EQ(px(*g, e.x, e.y), color_of(22 + c.dir)) << c.ship_x << "," << c.ship_y;
  }
}

TEST(PlayEnemyFire, TurretFacesTheShip) {
  auto g = test::make_game();
  Play& p = g->play;
  p.ms.x = 100;
  p.ms.y = 400;
  p.EN.append(enemy_at(26, 320, 99));
  checkenemy(*g);  // moves to y 100 first
  EXPECT_EQ(p.EN[0].snapshot, 14);
  EXPECT_EQ(px(*g, 320, 100), color_of(22 + 14));
}

TEST(PlayEnemyFire, ThreePieceSwing) {
  auto g = test::make_game();
  Play& p = g->play;
  p.EN.append(enemy_at(33, 320, 96));
  const int sequence[] = {0, 1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 0, 0, 1, 2};
  const int offset[6] = {20, 40, 60, 80, 90, 100};
  for (int s : sequence) {
    ASSERT_EQ(p.EN[0].snapshot, s);
    g->gfx.temp[0].fill(0);
    checkenemy(*g);
    const ENEMY& e = p.EN[0];
    const int f = s % 6;
    EXPECT_EQ(px(*g, e.x, e.y), color_of(56 + f)) << "s " << s;
    EXPECT_EQ(px(*g, e.x - offset[f], e.y), color_of(44 + f)) << "s " << s;
    EXPECT_EQ(px(*g, e.x + offset[f], e.y), color_of(50 + f)) << "s " << s;
  }
}

}  // namespace
}  // namespace vs
