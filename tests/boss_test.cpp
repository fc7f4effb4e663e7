/*
 * Steps the boss fight call by call on a game built in memory and compares positions, tables,
 * flags and pixels with fixed numbers. bossmanage1 brings the boss in, sweeps it, fires and draws
 * it with its life bar; bosscollcheck then settles player shots and contact with the ship, and
 * elogo counts down to the cleared stage. They meet only in the fields of Play, so a test sets
 * bossflag, bmblf1, bmblc1 and bossmoveflag to jump straight to the moment it needs.
 */
#include "game/boss.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/items.h"
#include "stage_helpers.h"

namespace vs {
namespace {

using test::cues;
using test::shot_at;

class PlayBoss : public ::testing::Test {
protected:
  // Table tests also call this inside their loops, so each case gets a new Game. That frees the
  // old one, so pointers and references from p() or b() must not be kept across the call.
  void SetUp() override {
    g = test::make_game();
    test::give_silent_effects(*g);
    p().ms.x = 320;
    p().ms.y = 400;
    p().mapflag = 2;
  }
  Play& p() { return g->play; }
  BOSS& b() { return g->play.bo[0]; }
  // A boss that has finished its entry, at (x, y), full life.
  void fighting(int x, int y) {
    // State 2 is the one the entry ends in, so the next bossmanage1 call already sweeps or fires.
    // The phase flag and counter are left as they were.
    p().bossflag = 2;
    b() = {x, y, 6000, 0};
  }
  std::unique_ptr<Game> g;
};

TEST_F(PlayBoss, EntryOverTwentySixFramesWithTheFirstAimedShot) {
  for (int f = 1; f <= 26; ++f) {
    bossmanage1(*g);
    EXPECT_EQ(b().y, -100 + 8 * f) << f;
    // The fight, and with it the sweep, starts in the last entry frame.
    EXPECT_EQ(b().x, f < 26 ? 320 : 314) << f;
    if (f < 26) {
      EXPECT_EQ(p().bossflag, 1) << f;
      EXPECT_EQ(p().EBL.count, 0) << f;
    }
  }
  EXPECT_EQ(b().y, 108);
  EXPECT_EQ(p().bossflag, 2);
  EXPECT_EQ(b().life, 6000);
  EXPECT_EQ(p().bmblc1, 1);
  ASSERT_EQ(p().EBL.count, 1);
  const EBILLET& s = p().EBL[0];
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(s.x, 314);
  EXPECT_EQ(s.y, 108);
  // The boss has already stepped to 314 while the ship is at 320. Of a step of 10 along (6, 292),
  // the x part is about 0.2, less than one pixel.
  EXPECT_EQ(s.dx, 0);  // the ship is straight below
  EXPECT_EQ(s.dy, 10);
  EXPECT_EQ(s.snshot, 0);
}

TEST_F(PlayBoss, AimedShotFollowsTheShip) {
  fighting(320, 108);
  p().ms = {};
  p().ms.x = 620;
  p().ms.y = 108;
  bossmanage1(*g);
  ASSERT_EQ(p().EBL.count, 1);
  EXPECT_EQ(p().EBL[0].dx, 10);
  EXPECT_EQ(p().EBL[0].dy, 0);
}

TEST_F(PlayBoss, FireCycleOfEightyOneFrames) {
  fighting(320, 108);
  // Starting leftwards matters for the moved count: 37 steps take the boss from 320 to 98, then it
  // turns and makes 28 steps right, 65 in all. Starting rightwards it would lose a frame standing
  // at 542.
  p().bossmoveflag = 0;
  int aimed = 0, pairs = 0, moved = 0;
  std::vector<int> aimed_at;
  for (int f = 1; f <= 81; ++f) {
    // Taken before the call: new bullets are the records from n0 on, and c0 is the counter value
    // the shot was decided on.
    const int x0 = b().x, n0 = p().EBL.count, c0 = p().bmblc1;
    bossmanage1(*g);
    moved += (b().x != x0);
    for (int k = n0; k < p().EBL.count; ++k) {
      if (p().EBL[k].kind == 2) {
        ++aimed;
        aimed_at.push_back(c0);
      } else {
        ++pairs;
      }
    }
  }
  EXPECT_EQ(aimed, 6);
  EXPECT_EQ(aimed_at, (std::vector<int>{0, 12, 24, 36, 48, 60}));
  // Counts single bullets, so 32 means sixteen frames of two.
  EXPECT_EQ(pairs, 32);
  EXPECT_EQ(moved, 65);  // 64 aimed frames and the first volley frame
  EXPECT_EQ(p().bmblc1, 0);
  EXPECT_EQ(p().bmblf1, 0);
}

TEST_F(PlayBoss, VolleyPairs) {
  fighting(300, 108);
  p().bmblf1 = 1;
  p().bmblc1 = 64;
  bossmanage1(*g);
  ASSERT_EQ(p().EBL.count, 2);
  const EBILLET l = p().EBL[0], r = p().EBL[1];
  EXPECT_EQ(l.kind, 3);
  // The two shots leave 90 to either side of the boss and 15 above its centre: 300 - 90, 300 + 90
  // and 108 - 15.
  EXPECT_EQ(l.x, 210);
  EXPECT_EQ(l.y, 93);
  EXPECT_EQ(l.dx, 0);
  EXPECT_EQ(l.dy, 32);
  EXPECT_EQ(l.snshot, 65 % 6);  // the counter after its increment
  EXPECT_EQ(r.x, 390);
  EXPECT_EQ(r.y, 93);
  EXPECT_EQ(r.snshot, 67 % 6);
  EXPECT_EQ(b().x, 300);  // standing
}

TEST_F(PlayBoss, SweepTurnsAt98And542) {
  fighting(104, 108);
  p().bossmoveflag = 0;
  std::vector<int> xs;
  for (int f = 0; f < 3; ++f) {
    bossmanage1(*g);
    xs.push_back(b().x);
  }
  EXPECT_EQ(xs, (std::vector<int>{98, 104, 110}));  // moves right in the turning frame

  fighting(536, 108);
  p().bossmoveflag = 1;
  p().bmblc1 = 1;  // no aimed shot needed here
  xs.clear();
  for (int f = 0; f < 3; ++f) {
    bossmanage1(*g);
    xs.push_back(b().x);
  }
  EXPECT_EQ(xs, (std::vector<int>{542, 542, 536}));  // stands in the turning frame

  // The bounds themselves: x 100 turns, 101 still steps left; 539 still
  // steps right, 540 turns.
  struct Edge {
    int x, flag, x_after, flag_after;
  };
  for (const Edge e : {Edge{100, 0, 106, 1}, Edge{101, 0, 95, 0}, Edge{539, 1, 545, 1}, Edge{540, 1, 540, 0}}) {
    // The fire counter runs on from the calls above. It is still far below 64, so the boss stays
    // in its sweeping phase.
    fighting(e.x, 108);
    p().bossmoveflag = e.flag;
    bossmanage1(*g);
    EXPECT_EQ(b().x, e.x_after) << e.x;
    EXPECT_EQ(p().bossmoveflag, e.flag_after) << e.x;
  }
}

TEST_F(PlayBoss, LifeBar) {
  struct Case {
    int life;
    int end;  // last column of the bar, -1 without one
    uint8_t color;
  };
  // One column stands for 10 life, starting at column 20: 599 / 10 gives 59, so the bar ends at
  // 79. The colour changes below 600, the same limit at which a shot destroys the boss.
  for (const Case c :
       {Case{6000, 620, 14}, Case{600, 80, 14}, Case{599, 79, 4}, Case{1, 20, 4}, Case{0, -1, 0}, Case{-40, -1, 0}}) {
    SetUp();
    fighting(320, 300);
    b().life = c.life;
    p().bmblc1 = 1;
    bossmanage1(*g);
    EXPECT_EQ(test::pixel(*g, 19, 10), 8) << c.life;
    EXPECT_EQ(test::pixel(*g, 621, 25), 8);
    EXPECT_EQ(test::pixel(*g, 20, 25), 8);
    if (c.end < 0) {
      EXPECT_EQ(test::pixel(*g, 20, 11), 8) << c.life;
      continue;
    }
    EXPECT_EQ(test::pixel(*g, 20, 11), c.color) << c.life;
    EXPECT_EQ(test::pixel(*g, c.end, 24), c.color) << c.life;
    EXPECT_EQ(test::pixel(*g, c.end + 1, 24), 8) << c.life;
  }
}

TEST_F(PlayBoss, ThreePiecesDrawn) {
  fighting(320, 300);
  // A standing boss is drawn exactly where it was put, so the wings are found at 125 to either
  // side and 27 above the body.
  p().bmblf1 = 1;  // standing in a volley
  p().bmblc1 = 70;
  bossmanage1(*g);
  EXPECT_EQ(test::pixel(*g, 320, 300), 240);
  EXPECT_EQ(test::pixel(*g, 195, 273), 241);
  EXPECT_EQ(test::pixel(*g, 445, 273), 242);
}

TEST_F(PlayBoss, ShotHitsScoreAndDestroyAt599) {
  struct Case {
    int life_after;
    bool destroyed;
  };
  for (const Case c : {Case{600, false}, Case{599, true}, Case{-100, true}}) {
    SetUp();
    fighting(320, 108);
    // A shot takes 5, so the case names the life left after the hit. 605 drops to 600 and
    // survives, 604 drops to 599 and is destroyed.
    b().life = c.life_after + 5;
    p().score = 50;
    p().BL.append(shot_at(320, 120));  // on the body
    bosscollcheck(*g);
    EXPECT_EQ(p().score, 60u) << c.life_after;
    EXPECT_EQ(p().BL.count, 0);
    EXPECT_EQ(p().bossdieflag, c.destroyed ? 1 : 0) << c.life_after;
    // Destruction refills the life to 6000 instead of leaving the remainder.
    EXPECT_EQ(b().life, c.destroyed ? 6000 : 600);
    if (c.destroyed) {
      ASSERT_EQ(p().CL.count, 3);
      EXPECT_EQ(p().CL[0].x, 320);
      EXPECT_EQ(p().CL[1].x, 220);
      EXPECT_EQ(p().CL[2].x, 420);
      EXPECT_EQ(p().CL[2].y, 108);
      EXPECT_EQ(p().SCL.count, 0);
      EXPECT_EQ(cues(*g), std::vector<int>{5});
    } else {
      EXPECT_EQ(p().CL.count, 0);
      ASSERT_EQ(p().SCL.count, 1);
      EXPECT_EQ(p().SCL[0].y, 120);
      EXPECT_TRUE(cues(*g).empty());
    }
  }
}

// The strike wears the boss down without ever destroying it; the next
// shot hit does, and a destroyed boss can be destroyed again while the
// ending count runs on undisturbed.
TEST_F(PlayBoss, OnlyAShotHitDestroys) {
  fighting(320, 108);
  b().life = 602;
  p().spwpflag = 1;
  // Takes 5 without looking at the limit, so the life can lie below 600 with the boss still alive.
  spwpmanage(*g);
  EXPECT_EQ(b().life, 597);
  EXPECT_EQ(p().bossdieflag, 0);
  bosscollcheck(*g);
  EXPECT_EQ(p().bossdieflag, 0);  // nothing hit it

  p().BL.append(shot_at(320, 120, 1));
  bosscollcheck(*g);
  EXPECT_EQ(p().bossdieflag, 1);
  EXPECT_EQ(b().life, 6000);
  EXPECT_EQ(p().CL.count, 3);

  // elogoflag goes up once per 100 calls and elogocnt starts over, hence 5 and 0 after 500.
  for (int f = 0; f < 500; ++f) elogo(g->play);
  b().life = 600;
  p().BL.append(shot_at(320, 120, 1));
  bosscollcheck(*g);
  EXPECT_EQ(b().life, 6000);
  EXPECT_EQ(p().CL.count, 6);
  EXPECT_EQ(p().elogoflag, 5);  // the count goes on from where it was
  EXPECT_EQ(p().elogocnt, 0);
}

TEST_F(PlayBoss, WingsThenBodyEachShotOnce) {
  fighting(320, 200);
  p().BL.append(shot_at(150, 170));  // left wing
  p().BL.append(shot_at(320, 400));  // below everything
  p().BL.append(shot_at(490, 170));  // right wing
  p().BL.append(shot_at(320, 200));  // body
  p().BL.append(shot_at(320, 110));  // in the gap between the wings, above the body
  bosscollcheck(*g);
  EXPECT_EQ(p().score, 30u);
  // Three hits of 5 each; a shot counted for both a wing and the body would take more.
  EXPECT_EQ(b().life, 6000 - 15);
  ASSERT_EQ(p().BL.count, 2);
  // Removing hits closes the gaps in the table but keeps the order of the shots that missed.
  EXPECT_EQ(p().BL[0].y, 400);
  EXPECT_EQ(p().BL[1].y, 110);
  EXPECT_EQ(p().SCL.count, 3);
}

TEST_F(PlayBoss, ShipTouchedOnlyByTheCentrePoint) {
  struct Case {
    int dx, dy;
    bool hit;
  };
  // Offsets of the boss centre from the ship. Edges do not count as inside: above the ship x 12
  // hits and 13 misses, below it 27 hits and 28 misses. Row 0 belongs to neither part, so (0, 0)
  // misses.
  const Case cases[] = {
      {0, -1, true}, {12, -1, true}, {13, -1, false}, {0, -32, false}, {0, -31, true},
      {27, 1, true}, {28, 1, false}, {0, 33, true},   {0, 34, false},  {0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    fighting(320 + c.dx, 400 + c.dy);
    bosscollcheck(*g);
    EXPECT_EQ(p().playerdieflag, c.hit ? 1 : 0) << c.dx << "," << c.dy;
    if (c.hit) {
      EXPECT_EQ(p().myshipnum, 2);
      ASSERT_EQ(p().CL.count, 1);
      EXPECT_EQ(p().CL[0].x, 320);
      EXPECT_EQ(cues(*g), std::vector<int>{5});
    }
  }
}

TEST_F(PlayBoss, ShipProtectedWhileStartingOrDying) {
  // The pointers stay valid because this loop does not call SetUp.
  for (int* flag : {&p().playerstartflag, &p().playerdieflag}) {
    fighting(320, 390);
    *flag = 1;
    bosscollcheck(*g);
    EXPECT_EQ(p().myshipnum, 3);
    *flag = 0;
  }
}

TEST_F(PlayBoss, LastShipLostToTheBossEndsTheGame) {
  test::give_gameover_picture(*g);
  // With 0 left, the next loss ends the game and loads the palette of the game-over picture.
  p().myshipnum = 0;
  fighting(320, 390);
  bosscollcheck(*g);
  EXPECT_EQ(p().endflag, 1);
  EXPECT_EQ(g->video.pallet[100], 63);
}

TEST_F(PlayBoss, AppendsToAFullBulletTableAreDropped) {
  fighting(320, 108);
  while (!p().EBL.full()) p().EBL.append(test::bullet_at(1, 0, 0));
  // Tries both kinds of fire on the full table, first a volley, then an aimed shot. The last
  // record must still be the filler of kind 1.
  p().bmblf1 = 1;
  p().bmblc1 = 64;
  bossmanage1(*g);
  p().bmblf1 = 0;
  p().bmblc1 = 0;
  bossmanage1(*g);
  EXPECT_EQ(p().EBL.count, 400);
  EXPECT_EQ(p().EBL[399].kind, 1);
}

TEST_F(PlayBoss, EndingCountClearsTheStageOnItsThousandAndFirstCall) {
  p().bossdieflag = 1;
  p().endflag = 1;
  // Ten rounds of 100 calls bring elogoflag to 10 but change nothing else; only the call after
  // them resets the flags.
  for (int f = 1; f <= 1000; ++f) elogo(g->play);
  EXPECT_EQ(p().mapflag, 2);
  EXPECT_EQ(p().bossdieflag, 1);
  EXPECT_EQ(p().elogoflag, 10);
  EXPECT_EQ(p().elogocnt, 0);
  elogo(g->play);
  EXPECT_EQ(p().mapflag, 0);
  EXPECT_EQ(p().bossdieflag, 0);
  EXPECT_EQ(p().endflag, 0);
  EXPECT_EQ(p().elogoflag, 0);
  EXPECT_EQ(p().elogocnt, 0);
}

}  // namespace
}  // namespace vs
