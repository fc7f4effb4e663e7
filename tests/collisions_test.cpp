#include "game/collisions.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/frame.h"
#include "shell/frontend.h"
#include "stage_helpers.h"

namespace vs {
namespace {

using test::bullet_at;
using test::cues;
using test::enemy_at;
using test::shot_at;

struct BoxCase {
  const char* name;
  int a[4], b[4];
  int expected;
};

TEST(PlayBoxcolide, CornerContainmentNotOverlap) {
  const BoxCase cases[] = {
      {"touching edges", {0, 0, 10, 10}, {10, 0, 20, 10}, 0},
      {"touching corners", {0, 0, 10, 10}, {10, 10, 20, 20}, 0},
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, 1},
      {"cross", {0, 4, 20, 6}, {9, 0, 11, 10}, 0},
      {"inside", {0, 0, 10, 10}, {2, 2, 8, 8}, 1},
      {"same box", {0, 0, 10, 10}, {0, 0, 10, 10}, 0},  // corners on the edges only
      {"apart", {0, 0, 10, 10}, {30, 30, 40, 40}, 0},
      {"one corner one pixel in", {0, 0, 10, 10}, {9, 9, 20, 20}, 1},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(boxcolide(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3]), c.expected) << c.name;
    EXPECT_EQ(boxcolide(c.b[0], c.b[1], c.b[2], c.b[3], c.a[0], c.a[1], c.a[2], c.a[3]), c.expected)
        << c.name << " (swapped)";
  }
}

class PlayCollcheck : public ::testing::Test {
protected:
  void SetUp() override {
    g = test::make_game();
    test::give_silent_effects(*g);
    p().ms = {};
    p().ms.x = 320;
    p().ms.y = 400;
    p().myshipnum = 3;
  }
  Play& p() { return g->play; }
  std::unique_ptr<Game> g;
};

// Shots against enemies: damage, points, spark or explosion.
TEST_F(PlayCollcheck, ShotDamageAgainstLife) {
  struct Case {
    int life, bst;
    bool destroyed;
  };
  for (const Case c :
       {Case{5, 5, true}, Case{6, 5, false}, Case{4, 5, true}, Case{50, 50, true}, Case{51, 50, false}}) {
    SetUp();
    p().EN.append(enemy_at(1, 300, 100, c.life));
    p().BL.append(shot_at(300, 100, c.bst));
    collcheck(*g);
    EXPECT_EQ(p().score, 20u) << c.life;
    EXPECT_EQ(p().BL.count, 0);
    EXPECT_EQ(p().EN.count, c.destroyed ? 0 : 1) << c.life;
    EXPECT_EQ(p().CL.count, c.destroyed ? 1 : 0);
    EXPECT_EQ(p().SCL.count, c.destroyed ? 0 : 1);
    EXPECT_EQ(cues(*g), std::vector<int>{c.destroyed ? 5 : 3});
    if (c.destroyed) {
      EXPECT_EQ(p().CL[0].x, 300);
      EXPECT_EQ(p().CL[0].y, 100);
      EXPECT_EQ(p().CL[0].kind, 1);
      EXPECT_EQ(p().CL[0].snapshot, 0);
    } else {
      EXPECT_EQ(p().EN[0].life, c.life - c.bst);
    }
  }
}

TEST_F(PlayCollcheck, TwoShotsInOneFrameBothCount) {
  p().EN.append(enemy_at(1, 300, 100, 10));
  p().BL.append(shot_at(298, 100));
  p().BL.append(shot_at(302, 100));
  p().BL.append(shot_at(500, 100));  // misses, stays
  collcheck(*g);
  EXPECT_EQ(p().score, 40u);
  EXPECT_EQ(p().EN.count, 0);
  EXPECT_EQ(p().SCL.count, 1);
  EXPECT_EQ(p().CL.count, 1);
  ASSERT_EQ(p().BL.count, 1);
  EXPECT_EQ(p().BL[0].x, 500);
  EXPECT_EQ(cues(*g), (std::vector<int>{3, 5}));
}

TEST_F(PlayCollcheck, SuccessorOfDestroyedEnemyMeetsAllShots) {
  // Enemy 0 dies on the first shot; enemy 1 moves into its place and is
  // tested from the first remaining shot, so the second shot kills it.
  p().EN.append(enemy_at(1, 300, 100, 5));
  p().EN.append(enemy_at(2, 300, 100, 5));
  p().BL.append(shot_at(300, 100));
  p().BL.append(shot_at(300, 100));
  collcheck(*g);
  EXPECT_EQ(p().EN.count, 0);
  EXPECT_EQ(p().BL.count, 0);
  EXPECT_EQ(p().CL.count, 2);
  EXPECT_EQ(p().score, 40u);
}

TEST_F(PlayCollcheck, CarrierDropsItemOfItsKindMinus49) {
  for (int kind : {50, 51, 52, 53}) {
    SetUp();
    p().EN.append(enemy_at(kind, 200, 150, 1));
    p().BL.append(shot_at(200, 162));
    collcheck(*g);
    ASSERT_EQ(p().ITM.count, 1) << kind;
    const EBILLET& it = p().ITM[0];
    EXPECT_EQ(it.kind, kind - 49);
    EXPECT_EQ(it.x, 200);
    EXPECT_EQ(it.y, 150);
    EXPECT_EQ(it.dx, kind - 49);  // moving right
    EXPECT_EQ(it.dy, kind - 49);  // and down
    EXPECT_EQ(it.step, 0);
    EXPECT_EQ(it.snshot, 0);
  }
  SetUp();
  p().EN.append(enemy_at(1, 200, 150, 1));
  p().BL.append(shot_at(200, 162));
  collcheck(*g);
  EXPECT_EQ(p().ITM.count, 0);
}

TEST_F(PlayCollcheck, WhichKindsRamTheShipAndWhichCanBeShot) {
  for (int kind = 0; kind <= 55; ++kind) {
    const bool rams = (kind >= 1 && kind <= 24) || (kind >= 30 && kind <= 44);
    const bool shootable = (kind >= 1 && kind <= 44) || (kind >= 50 && kind <= 53);
    SetUp();
    p().EN.append(enemy_at(kind, 320, 400, 100));  // right on the ship
    collcheck(*g);
    EXPECT_EQ(p().playerdieflag, rams ? 1 : 0) << "kind " << kind;
    EXPECT_EQ(p().EN.count, rams ? 0 : 1) << "kind " << kind;
    EXPECT_EQ(p().score, 0u);  // ramming gives nothing

    SetUp();
    p().EN.append(enemy_at(kind, 300, 100, 100));
    p().BL.append(shot_at(300, 112));
    collcheck(*g);
    EXPECT_EQ(p().BL.count, shootable ? 0 : 1) << "kind " << kind;
  }
}

TEST_F(PlayCollcheck, SparkAtTheShotExplosionAtTheEnemy) {
  p().EN.append(enemy_at(1, 300, 100, 10));
  p().BL.append(shot_at(310, 120));  // survives: the spark goes where the shot was
  collcheck(*g);
  ASSERT_EQ(p().SCL.count, 1);
  EXPECT_EQ(p().SCL[0].x, 310);
  EXPECT_EQ(p().SCL[0].y, 120);
  EXPECT_EQ(p().SCL[0].snapshot, 0);
  p().BL.append(shot_at(290, 80));  // destroys: the explosion goes where the enemy was
  collcheck(*g);
  ASSERT_EQ(p().CL.count, 1);
  EXPECT_EQ(p().CL[0].x, 300);
  EXPECT_EQ(p().CL[0].y, 100);
  EXPECT_EQ(p().SCL.count, 1);
}

// Each group's box edge by edge: a shot whose corner lies one pixel inside
// a corner of the enemy's box hits; moved one pixel out on either axis, it
// misses.
TEST_F(PlayCollcheck, EnemyBoxesByGroup) {
  struct Group {
    int kind;
    int l, t, r, b;
  };
  const Group groups[] = {
      {1, -24, -16, 24, 36},  {9, -24, -16, 24, 36},  {10, -30, -23, 30, 23}, {15, -30, -23, 30, 23},
      {16, -15, -17, 15, 36}, {24, -15, -17, 15, 36}, {25, -33, -33, 33, 33}, {29, -33, -33, 33, 33},
      {30, -15, -17, 15, 36}, {38, -15, -17, 15, 36}, {39, -30, -23, 30, 23}, {44, -30, -23, 30, 23},
      {50, -13, -13, 13, 13}, {53, -13, -13, 13, 13},
  };
  constexpr int ex = 300, ey = 200;
  struct Probe {
    const char* where;
    int sx, sy;  // the shot's centre
    bool hit;
  };
  for (const Group& k : groups) {
    // The shot's top-left corner near the box's bottom-right corner, and
    // its bottom-right corner near the box's top-left corner.
    const Probe probes[] = {
        {"bottom right, inside", ex + k.r - 1 + 4, ey + k.b - 1 + 23, true},
        {"bottom right, right of it", ex + k.r + 4, ey + k.b - 1 + 23, false},
        {"bottom right, below it", ex + k.r - 1 + 4, ey + k.b + 23, false},
        {"top left, inside", ex + k.l + 1 - 4, ey + k.t + 1 - 23, true},
        {"top left, left of it", ex + k.l - 4, ey + k.t + 1 - 23, false},
        {"top left, above it", ex + k.l + 1 - 4, ey + k.t - 23, false},
    };
    for (const Probe& pr : probes) {
      SetUp();
      p().EN.append(enemy_at(k.kind, ex, ey, 100));
      p().BL.append(shot_at(pr.sx, pr.sy));
      collcheck(*g);
      EXPECT_EQ(p().BL.count, pr.hit ? 0 : 1) << "kind " << k.kind << ", " << pr.where;
    }
  }
}

// Against enemy bodies the body box reaches 33 up and the wings 33 down
// (one less than against bullets).
TEST_F(PlayCollcheck, ShipBoxesAgainstEnemyBodies) {
  struct Case {
    const char* where;
    int y;  // of a kind-1 enemy (-24, -16, 24, 36) straight above or below the ship
    bool hit;
  };
  const Case cases[] = {
      {"its bottom one pixel into the body box", 400 - 33 + 1 - 36, true},
      {"its bottom on the body box's top", 400 - 33 - 36, false},
      {"its top one pixel into the wings", 400 + 33 - 1 + 16, true},
      {"its top on the wings' bottom", 400 + 33 + 16, false},
  };
  for (const Case& c : cases) {
    SetUp();
    p().EN.append(enemy_at(1, 320, c.y, 100));
    collcheck(*g);
    EXPECT_EQ(p().playerdieflag, c.hit ? 1 : 0) << c.where;
  }
}

TEST_F(PlayCollcheck, ShotCrossingABoxWithoutACornerInsideMisses) {
  // The shot (8 x 46) is taller than a carrier (26 x 26): centred on it,
  // no corner of either box lies inside the other.
  p().EN.append(enemy_at(50, 300, 100, 1));
  p().BL.append(shot_at(300, 100));
  collcheck(*g);
  EXPECT_EQ(p().EN.count, 1);
  EXPECT_EQ(p().BL.count, 1);
  p().BL[0].y = 112;  // its top corners now inside
  collcheck(*g);
  EXPECT_EQ(p().EN.count, 0);
}

TEST_F(PlayCollcheck, RammingEnemyExplodesWithTheShip) {
  p().EN.append(enemy_at(1, 500, 100, 100));
  p().EN.append(enemy_at(3, 320, 420, 100));  // below the ship, in the wings
  p().EN.append(enemy_at(4, 320, 400, 100));  // also touching, but second
  collcheck(*g);
  EXPECT_EQ(p().playerdieflag, 1);
  EXPECT_EQ(p().myshipnum, 2);
  EXPECT_EQ(p().endflag, 0);
  ASSERT_EQ(p().EN.count, 2);
  EXPECT_EQ(p().EN[1].kind, 4);
  ASSERT_EQ(p().CL.count, 2);
  EXPECT_EQ(p().CL[0].y, 420);  // the enemy first, then the ship
  EXPECT_EQ(p().CL[1].y, 400);
  EXPECT_EQ(cues(*g), std::vector<int>{5});
}

TEST_F(PlayCollcheck, LastShipEndsTheGameWithItsPalette) {
  test::give_gameover_picture(*g);
  std::memset(g->video.pallet, 7, sizeof g->video.pallet);
  p().myshipnum = 1;
  p().EBL.append(bullet_at(1, 320, 390));
  collcheck(*g);
  EXPECT_EQ(p().myshipnum, 0);
  EXPECT_EQ(p().endflag, 0);
  EXPECT_EQ(g->video.pallet[0], 7);

  p().playerdieflag = 0;
  p().EBL.append(bullet_at(1, 320, 390));
  collcheck(*g);
  EXPECT_EQ(p().myshipnum, 0);
  EXPECT_EQ(p().endflag, 1);
  EXPECT_EQ(g->video.pallet[0], 63);
  EXPECT_EQ(g->video.pallet[767], 63);
}

TEST_F(PlayCollcheck, BulletThatHitsDisappearsAndOthersStay) {
  p().EN.append(enemy_at(25, 100, 100, 100));
  p().EBL.append(bullet_at(1, 10, 10));
  p().EBL.append(bullet_at(2, 320, 390));
  p().EBL.append(bullet_at(1, 320, 395));  // also on the ship, not tested
  p().EBL.append(bullet_at(1, 600, 10));
  collcheck(*g);
  EXPECT_EQ(p().playerdieflag, 1);
  ASSERT_EQ(p().EBL.count, 3);
  EXPECT_EQ(p().EBL[1].y, 395);
  EXPECT_EQ(p().EN.count, 1);
  ASSERT_EQ(p().CL.count, 1);
  EXPECT_EQ(p().CL[0].x, 320);
  EXPECT_EQ(cues(*g), std::vector<int>{5});
}

TEST_F(PlayCollcheck, ShipHitInFirstPassIsNotTestedInThird) {
  p().EN.append(enemy_at(1, 320, 400, 100));
  p().EBL.append(bullet_at(1, 320, 390));
  collcheck(*g);
  EXPECT_EQ(p().myshipnum, 2);
  EXPECT_EQ(p().EBL.count, 1);
  EXPECT_EQ(p().CL.count, 2);
  EXPECT_EQ(cues(*g), std::vector<int>{5});
}

TEST_F(PlayCollcheck, BulletBoxesByKind) {
  struct Case {
    int kind, dx, dy;
    bool hit;
  };
  const Case cases[] = {
      {2, 16, -10, false},                      // the large bullet meets a narrower body box
      {2, 15, -10, true},  {1, 14, -10, true},  // x 12 of its box is inside the kind-1 body box
      {1, 15, -10, false}, {3, 27, -40, true},  // the boss shot's tall box reaches down
      {3, 0, 65, true},                         // wings reach 34 down, the shot 32 up
      {3, 0, 66, false},   {1, 0, 36, false},   // the wings end at 34 (33 against enemy bodies)
      {1, 0, 35, true},    {0, 0, 0, false},    // other kinds never hit
      {4, 0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    p().EBL.append(bullet_at(c.kind, 320 + c.dx, 400 + c.dy));
    collcheck(*g);
    EXPECT_EQ(p().playerdieflag, c.hit ? 1 : 0) << "kind " << c.kind << " at " << c.dx << "," << c.dy;
  }
}

TEST_F(PlayCollcheck, StartingShipCannotBeHitButShoots) {
  p().playerstartflag = 1;
  p().EN.append(enemy_at(1, 320, 400, 100));
  p().EBL.append(bullet_at(1, 320, 390));
  p().BL.append(shot_at(320, 400));
  collcheck(*g);
  EXPECT_EQ(p().playerdieflag, 0);
  EXPECT_EQ(p().EN.count, 1);
  EXPECT_EQ(p().EBL.count, 1);
  EXPECT_EQ(p().EN[0].life, 95);
}

TEST_F(PlayCollcheck, FullTablesDropNewRecords) {
  for (int i = 0; i < 300; ++i) p().SCL.append({0, 0, 0, 0, 0});
  for (int i = 0; i < 300; ++i) p().CL.append({0, 0, 1, 0, 0});
  for (int i = 0; i < 30; ++i) p().ITM.append(test::item_at(1, 0, 0));
  p().EN.append(enemy_at(1, 100, 100, 100));
  p().EN.append(enemy_at(51, 300, 100, 1));
  p().BL.append(shot_at(100, 100));
  p().BL.append(shot_at(300, 112));
  collcheck(*g);
  EXPECT_EQ(p().SCL.count, 300);
  EXPECT_EQ(p().CL.count, 300);
  EXPECT_EQ(p().ITM.count, 30);
  EXPECT_EQ(p().EN.count, 1);
  EXPECT_EQ(p().score, 40u);
}

TEST(PlayShowcolide, ExplosionEightFramesSparkFour) {
  auto g = test::make_game();
  g->play.CL.append({100, 100, 1, 0, 0});
  g->play.SCL.append({200, 100, 0, 0, 0});
  for (int f = 0; f < 9; ++f) {
    g->gfx.temp[0].fill(0);
    showcolide(*g);
    EXPECT_EQ(test::pixel(*g, 100, 100), f < 8 ? test::grim_color(77 + f) : 0) << "frame " << f;
    EXPECT_EQ(test::pixel(*g, 200, 100), f < 4 ? test::grim_color(80 + f) : 0) << "frame " << f;
    EXPECT_EQ(g->play.SCL.count, f < 4 ? 1 : 0);
  }
  EXPECT_EQ(g->play.CL.count, 0);
}

// In a whole frame the collisions come before the animations: a kill is
// drawn with the first explosion frame in the frame that made it.
TEST(PlayShowcolide, AKillExplodesInTheSameFrame) {
  auto g = test::make_game();
  start_new_game(g->play);
  g->play.playerstartflag = 0;
  g->play.fadeccnt = 100;
  g->play.EN.append(enemy_at(1, 320, 200, 1));
  g->play.BL.append(shot_at(320, 240));  // flies 40 up into it this frame
  game(*g, 0);
  EXPECT_EQ(g->play.EN.count, 0);
  ASSERT_EQ(g->play.CL.count, 1);
  EXPECT_EQ(g->play.CL[0].snapshot, 1);
  EXPECT_EQ(test::pixel(*g, g->play.CL[0].x, g->play.CL[0].y), test::grim_color(77));
}

TEST(PlayShowcolide, RemovalExaminesTheNextRecordInPlace) {
  auto g = test::make_game();
  g->play.CL.append({100, 100, 1, 8, 0});  // finished
  g->play.CL.append({300, 100, 1, 8, 0});  // finished
  g->play.CL.append({500, 100, 1, 2, 0});
  showcolide(*g);
  ASSERT_EQ(g->play.CL.count, 1);
  EXPECT_EQ(g->play.CL[0].snapshot, 3);
  EXPECT_EQ(test::pixel(*g, 500, 100), test::grim_color(79));
}

TEST(PlayShowscore, DigitsFromTheLeftWithoutLeadingZeros) {
  struct Case {
    uint32_t score;
    std::vector<int> digits;
  };
  const Case cases[] = {
      {0, {0}},
      {1234, {1, 2, 3, 4}},
      {4294967295u, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}},
  };
  for (const Case& c : cases) {
    auto g = test::make_game();
    g->play.score = c.score;
    showscore(*g);
    int j = 0;
    for (; j < static_cast<int>(c.digits.size()); ++j)
      EXPECT_EQ(test::pixel(*g, 100 + 20 * j, 40), test::pics_color(38 + c.digits[static_cast<size_t>(j)]))
          << c.score << " digit " << j;
    EXPECT_EQ(test::pixel(*g, 100 + 20 * j, 40), 0) << c.score;
  }
}

TEST(PlayShowscore, CaptionInColourOneOutlinedInFourteen) {
  auto g = test::make_game();
  // Every jamo piece solid: each syllable is a 16x16 block.
  std::memset(g->gfx.font.HF1, 0xff, sizeof g->gfx.font.HF1);
  std::memset(g->gfx.font.HF2, 0xff, sizeof g->gfx.font.HF2);
  std::memset(g->gfx.font.HF3, 0xff, sizeof g->gfx.font.HF3);
  showscore(*g);
  // "점" at 20..35, two spaces, "수" at 52..67.
  EXPECT_EQ(test::pixel(*g, 20, 30), 1);
  EXPECT_EQ(test::pixel(*g, 35, 45), 1);
  EXPECT_EQ(test::pixel(*g, 19, 35), 14);
  EXPECT_EQ(test::pixel(*g, 36, 35), 14);
  EXPECT_EQ(test::pixel(*g, 25, 29), 14);
  EXPECT_EQ(test::pixel(*g, 25, 46), 14);
  EXPECT_EQ(test::pixel(*g, 44, 35), 0);
  EXPECT_EQ(test::pixel(*g, 52, 30), 1);
  EXPECT_EQ(test::pixel(*g, 67, 45), 1);
  EXPECT_EQ(test::pixel(*g, 68, 35), 14);
  EXPECT_EQ(test::pixel(*g, 19, 29), 0);  // no diagonal outline
}

}  // namespace
}  // namespace vs
