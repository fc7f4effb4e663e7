/*
 * Drives item pick-up, item motion and drawing, the stock icons and the strike through the calls
 * that make up a frame, and checks the tables they leave in Play. Most tests fill ITM, EBL or EN
 * by hand, call itemcollcheck, showitem or spwpmanage directly, and read back counts, positions,
 * score, sound cues or pixels. One test goes through game() instead, to show that the pick-up also
 * runs while dying and in the game over. A strike lives in spwpflag and spwpcnt across calls, so
 * the strike tests depend on how often spwpmanage has run.
 */
#include "game/items.h"

#include <gtest/gtest.h>

#include "game/frame.h"
#include "platform/scancodes.h"
#include "shell/frontend.h"
#include "stage_helpers.h"

namespace vs {
namespace {

using test::bullet_at;
using test::cues;
using test::enemy_at;
using test::item_at;

class PlayItems : public ::testing::Test {
protected:
  // Several tests call this again inside their loops to get a new game for each case, so nothing
  // may be set up outside it that a later case relies on.
  void SetUp() override {
    g = test::make_game();
    test::give_silent_effects(*g);
    // The pick-up tests place their items relative to this point.
    p().ms.x = 320;
    p().ms.y = 400;
  }
  // Looks the game up on each call, because SetUp replaces g; a Play& kept from before would
  // dangle.
  Play& p() { return g->play; }
  std::unique_ptr<Game> g;
};

TEST_F(PlayItems, EffectsBelowAndAtTheirMaxima) {
  struct Case {
    const char* name;
    int kind;
    int power, sb, mis;     // before
    int power2, sb2, mis2;  // after
    uint32_t points;
  };
  // Points are given only when the effect is already at its maximum: 8 for the gun, 4 for support
  // ships and missiles. With the gun at 8 the score goes from 1000 to 1100 and the power stays 8;
  // below that the score is unchanged.
  const Case cases[] = {
      {"gun 1 -> 2", 1, 1, 0, 0, 2, 0, 0, 0},           {"gun 7 -> 8", 1, 7, 0, 0, 8, 0, 0, 0},
      {"gun at 8", 1, 8, 0, 0, 8, 0, 0, 100},           {"support ship 3 -> 4", 2, 1, 3, 0, 1, 4, 0, 0},
      {"support ships at 4", 2, 1, 4, 0, 1, 4, 0, 300}, {"missiles 3 -> 4", 3, 1, 0, 3, 1, 0, 4, 0},
      {"missiles at 4", 3, 1, 0, 4, 1, 0, 4, 100},      {"kind 4 does nothing", 4, 8, 4, 4, 8, 4, 4, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    p().crtblpower = c.power;
    p().sbnum = c.sb;
    p().misnum = c.mis;
    p().score = 1000;
    p().ITM.append(item_at(c.kind, 320, 390));
    itemcollcheck(*g);
    EXPECT_EQ(p().crtblpower, c.power2) << c.name;
    EXPECT_EQ(p().sbnum, c.sb2) << c.name;
    EXPECT_EQ(p().misnum, c.mis2) << c.name;
    EXPECT_EQ(p().score, 1000 + c.points) << c.name;
    EXPECT_EQ(p().ITM.count, 0) << c.name;
    // The cue sounds once for each kind, even for kind 4, which is used up without any effect.
    EXPECT_EQ(cues(*g), std::vector<int>{3}) << c.name;
  }
}

TEST_F(PlayItems, NewSupportShipStandsBelowTheShip) {
  p().sbnum = 2;
  // With two ships owned the new one takes index 2. The values 1, 1 show that its old place is
  // overwritten: it appears 30 below the ship, at 400 + 30.
  p().sbs[2] = {1, 1};
  p().ITM.append(item_at(2, 320, 390));
  itemcollcheck(*g);
  EXPECT_EQ(p().sbs[2].x, 320);
  EXPECT_EQ(p().sbs[2].y, 430);
}

TEST_F(PlayItems, OneItemPerFrameInTableOrder) {
  p().ITM.append(item_at(1, 320, 390));
  p().ITM.append(item_at(4, 20, 20));  // far away
  // Also within reach, yet it has to wait: the first call takes the gun item and the second call
  // this one.
  p().ITM.append(item_at(3, 320, 400));
  itemcollcheck(*g);
  EXPECT_EQ(p().crtblpower, 2);
  EXPECT_EQ(p().misnum, 0);
  ASSERT_EQ(p().ITM.count, 2);
  itemcollcheck(*g);
  EXPECT_EQ(p().misnum, 1);
  EXPECT_EQ(p().ITM.count, 1);
}

TEST_F(PlayItems, PickUpBoxesAreWiderThanHitBoxes) {
  struct Case {
    int dx, dy;
    bool taken;
  };
  // Wings reach 31 to each side and 36 down; the item is 14 wide, 12 high.
  const Case cases[] = {{44, 10, true}, {45, 10, false}, {0, 47, true},   {0, 48, false},
                        {0, -47, true}, {0, -48, false}, {29, -20, true}, {30, -20, false}};
  for (const Case& c : cases) {
    SetUp();
    p().ITM.append(item_at(1, 320 + c.dx, 400 + c.dy));
    itemcollcheck(*g);
    EXPECT_EQ(p().ITM.count, c.taken ? 0 : 1) << c.dx << "," << c.dy;
  }
}

// The pick-up runs on every frame of play: while the ship is dying (the
// items stand still then) and under the game-over display.
TEST_F(PlayItems, PickedUpWhileDyingAndInTheGameOver) {
  // Position and flags are set after this call, so that starting the game cannot overwrite them.
  start_new_game(g->play);
  p().playerstartflag = 0;
  p().fadeccnt = 100;
  p().playerdieflag = 1;
  p().ms.x = 200;
  p().ms.y = 300;
  p().ITM.append(item_at(1, 500, 100));  // far away: must not move
  p().ITM.append(item_at(3, 200, 290));
  game(*g, 0);
  EXPECT_EQ(p().misnum, 1);
  ASSERT_EQ(p().ITM.count, 1);
  EXPECT_EQ(p().ITM[0].x, 500);
  EXPECT_EQ(p().ITM[0].y, 100);

  p().endflag = 1;  // the game-over display, still fading out
  // Placed from the ship's current position, since a whole frame has run in between.
  p().ITM.append(item_at(1, p().ms.x, p().ms.y + 10));
  game(*g, 0);
  EXPECT_EQ(p().crtblpower, 2);
  EXPECT_EQ(p().ITM.count, 1);
}

TEST_F(PlayItems, BounceTurnsWithoutMoving) {
  // The values are x, y, dx, dy, kind, step and snshot. One call moves the item by 8 across and 6
  // down, so 619, 459 becomes 627, 465; dx or dy is 1 for right or down and 0 for left or up.
  p().ITM.append(EBILLET{619, 459, 1, 1, 1, 0, 0});
  showitem(*g);
  EXPECT_EQ(p().ITM[0].x, 627);
  EXPECT_EQ(p().ITM[0].y, 465);
  EXPECT_EQ(p().ITM[0].step, 0);
  // Now past the limit on both axes, the item only flips its directions in this call. Each axis
  // counts as a turn, so step goes from 0 to 2.
  showitem(*g);
  EXPECT_EQ(p().ITM[0].x, 627);
  EXPECT_EQ(p().ITM[0].y, 465);
  EXPECT_EQ(p().ITM[0].dx, 0);
  EXPECT_EQ(p().ITM[0].dy, 0);
  EXPECT_EQ(p().ITM[0].step, 2);
  showitem(*g);
  EXPECT_EQ(p().ITM[0].x, 619);
  EXPECT_EQ(p().ITM[0].y, 459);

  // The left and top turns: at 20 and below.
  p().ITM[0] = EBILLET{21, 21, 0, 0, 1, 0, 0};
  showitem(*g);
  EXPECT_EQ(p().ITM[0].x, 13);
  EXPECT_EQ(p().ITM[0].y, 15);
  showitem(*g);
  EXPECT_EQ(p().ITM[0].x, 13);
  EXPECT_EQ(p().ITM[0].dx, 1);
  EXPECT_EQ(p().ITM[0].dy, 1);
  EXPECT_EQ(p().ITM[0].step, 2);
}

TEST_F(PlayItems, RemovedOnTheTwelfthBounceAndNotDrawn) {
  // Step is 11 and x is already past the right limit, so this call makes the twelfth turn.
  p().ITM.append(EBILLET{628, 200, 1, 1, 1, 11, 0});
  p().ITM.append(EBILLET{300, 200, 1, 1, 2, 0, 0});
  showitem(*g);
  ASSERT_EQ(p().ITM.count, 1);
  EXPECT_EQ(p().ITM[0].kind, 2);
  EXPECT_EQ(p().ITM[0].snshot, 1);  // the next item was handled in the same call
  // Colours 88 to 103 belong to the 16 frames of kind 1, so none of them may appear.
  for (int f = 0; f < 16; ++f) EXPECT_EQ(test::count_color(g->gfx.temp[0], test::grim_color(88 + f)), 0);
}

TEST_F(PlayItems, SpritesByKindAndFrame) {
  p().ITM.append(EBILLET{100, 100, 1, 1, 1, 0, 17});
  p().ITM.append(EBILLET{200, 100, 1, 1, 2, 0, 0});
  p().ITM.append(EBILLET{300, 100, 1, 1, 3, 0, 15});
  p().ITM.append(EBILLET{400, 100, 1, 1, 4, 0, 0});
  showitem(*g);
  // The probe is the item's position after this call's move, 100 + 8 and 100 + 6. Frame 17 wraps
  // round the 16 frames: 88 + 17 % 16 = 89.
  EXPECT_EQ(test::pixel(*g, 108, 106), test::grim_color(89));
  EXPECT_EQ(test::pixel(*g, 208, 106), test::grim_color(104));
  EXPECT_EQ(test::pixel(*g, 308, 106), test::grim_color(146));
  EXPECT_EQ(test::pixel(*g, 408, 106), 0);
  EXPECT_EQ(p().ITM[0].snshot, 18);
  EXPECT_EQ(p().ITM[3].snshot, 0);  // kind 4 does not animate
}

TEST_F(PlayItems, StockIcons) {
  p().numspwp = 3;
  show_spwp(*g);
  const uint8_t icon = test::grim_color(17);
  EXPECT_EQ(test::pixel(*g, 40, 460), icon);
  EXPECT_EQ(test::pixel(*g, 104, 460), icon);
  EXPECT_EQ(test::pixel(*g, 168, 460), icon);
  // Icons stand 64 apart, so this is where a fourth would be.
  EXPECT_EQ(test::pixel(*g, 232, 460), 0);
}

TEST_F(PlayItems, StockIconsAreScaledToSevenTenths) {
  // A 20x20 icon shrinks to 14x14 round each centre.
  const auto icon = test::solid_sprite(20, 20, 77);
  g->res.grim[17] = icon.data();
  p().numspwp = 2;
  show_spwp(*g);
  // The total rules out stray pixels; the edge checks below then fix where the two squares lie.
  EXPECT_EQ(test::count_color(g->gfx.temp[0], 77), 2 * 14 * 14);
  for (int cx : {40, 104}) {
    EXPECT_EQ(test::pixel(*g, cx - 7, 460), 77) << cx;
    EXPECT_EQ(test::pixel(*g, cx + 6, 460), 77) << cx;
    EXPECT_EQ(test::pixel(*g, cx, 460 - 7), 77) << cx;
    EXPECT_EQ(test::pixel(*g, cx, 460 + 6), 77) << cx;
  }
}

TEST_F(PlayItems, StrikeTurnsEveryBulletIntoASpark) {
  for (int i = 0; i < 40; ++i) p().EBL.append(bullet_at(1 + i % 3, 10 * i, 5 * i));
  g->input.scan[key::A] = 1;
  spwpmanage(*g);
  EXPECT_EQ(p().EBL.count, 0);
  ASSERT_EQ(p().SCL.count, 40);
  // Each spark takes over its bullet's place: the last bullet was at 10 * 39, 5 * 39.
  EXPECT_EQ(p().SCL[39].x, 390);
  EXPECT_EQ(p().SCL[39].y, 195);
  EXPECT_EQ(p().SCL[39].snapshot, 0);
  EXPECT_EQ(p().numspwp, 2);
  EXPECT_EQ(p().spwpflag, 1);
  EXPECT_EQ(p().spwpcnt, 1);
  // The planes were put on their start points and moved once.
  EXPECT_EQ(p().dspxy[0][0], 650 - 26);
  EXPECT_EQ(p().dspxy[0][1], 400 - 15);
  EXPECT_EQ(p().dspxy[11][0], 690 - 26);

  // Bullets fired later vanish without sparks.
  p().EBL.append(bullet_at(1, 5, 5));
  spwpmanage(*g);
  EXPECT_EQ(p().EBL.count, 0);
  EXPECT_EQ(p().SCL.count, 40);
}

TEST_F(PlayItems, EnemyAtExactlyZeroSurvivesAStrikeFrame) {
  p().EN.append(enemy_at(50, 100, 100, 5));
  p().EN.append(enemy_at(1, 200, 100, 4));
  p().EN.append(enemy_at(1, 300, 100, 100));
  // Setting the flag by hand runs a strike without the command.
  p().spwpflag = 1;
  spwpmanage(*g);
  ASSERT_EQ(p().EN.count, 2);
  // A strike frame takes 5 life and an enemy goes only below zero: 5 becomes 0 and stays, 4
  // becomes -1 and is removed for 20 points. The next call takes the first enemy to -5.
  EXPECT_EQ(p().EN[0].life, 0);
  EXPECT_EQ(p().EN[1].life, 95);
  EXPECT_EQ(p().score, 20u);
  ASSERT_EQ(p().CL.count, 1);
  EXPECT_EQ(p().CL[0].x, 200);
  spwpmanage(*g);
  EXPECT_EQ(p().EN.count, 1);
  EXPECT_EQ(p().score, 40u);
  EXPECT_EQ(p().ITM.count, 0);  // carriers hit by a strike drop nothing
  EXPECT_EQ(cues(*g), (std::vector<int>{5, 5}));
}

TEST_F(PlayItems, StrikeSparesNoKind) {
  // Kinds that shots cannot hit, and turrets, wear down all the same.
  for (int kind : {25, 45, 49, 54}) p().EN.append(enemy_at(kind, 100, 100, 3));
  p().spwpflag = 1;
  spwpmanage(*g);
  EXPECT_EQ(p().EN.count, 0);
  EXPECT_EQ(p().CL.count, 4);
  EXPECT_EQ(p().score, 80u);
}

TEST_F(PlayItems, HeldCommandRunsTheStockBackToBack) {
  g->input.scan[key::A] = 1;
  int starts = 0;
  // Three strikes of 41 frames use up the stock of 3 in 123 frames.
  for (int f = 1; f <= 123; ++f) {
    const int before = p().numspwp;
    spwpmanage(*g);
    if (p().numspwp < before) {
      ++starts;
      EXPECT_TRUE(f == 1 || f == 42 || f == 83) << "strike started in frame " << f;
    }
    // Each strike ends on its 41st frame; the next starts on the frame after.
    EXPECT_EQ(p().spwpflag, (f == 41 || f == 82 || f == 123) ? 0 : 1) << f;
  }
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(p().numspwp, 0);
  EXPECT_EQ(p().spwpflag, 0);
  EXPECT_EQ(p().spwpcnt, 0);
  // The key is still down, but with no stock left nothing starts.
  spwpmanage(*g);
  EXPECT_EQ(p().spwpflag, 0);
}

TEST_F(PlayItems, JoystickNeedsBothButtons) {
  struct Case {
    uint8_t joystickflag, jbutton;
    bool strikes;
  };
  // A clear bit means pressed, and the buttons are bits 0x10 and 0x20. 0xcf has just those two
  // clear, so it strikes; without the joystick flag the same bits do nothing.
  for (const Case c :
       {Case{1, 0x00, true}, Case{1, 0xcf, true}, Case{1, 0x10, false}, Case{1, 0x20, false}, Case{0, 0x00, false}}) {
    SetUp();
    g->input.joystickflag = c.joystickflag;
    p().jbutton = c.jbutton;
    spwpmanage(*g);
    EXPECT_EQ(p().spwpflag, c.strikes ? 1 : 0) << int(c.jbutton);
  }
}

TEST_F(PlayItems, RespawnStrikeKeepsStockAndPlanes) {
  p().numspwp = 3;
  p().spwpflag = 1;  // as the respawn leaves it
  p().spwpcnt = 0;
  p().EBL.append(bullet_at(1, 5, 5));
  p().dspxy[0][0] = -900;
  spwpmanage(*g);
  EXPECT_EQ(p().numspwp, 3);
  EXPECT_EQ(p().EBL.count, 0);
  EXPECT_EQ(p().SCL.count, 0);
  // Moved on from -900 by one step; a strike started by command would have put the plane back on
  // its start point.
  EXPECT_EQ(p().dspxy[0][0], -926);
}

TEST_F(PlayItems, StrikeInTheBossFight) {
  p().mapflag = 2;
  p().bo[0] = {300, 108, 6000, 0};
  p().spwpflag = 1;
  for (int f = 0; f < 41; ++f) {
    // Read before the call, which advances it. The x table runs six entries ahead of the y table:
    // at count 0 the spark is at 300 - 40, 108 + 0.
    const int cnt = p().spwpcnt;
    spwpmanage(*g);
    ASSERT_GT(p().SCL.count, 0);
    const COLE& s = p().SCL[p().SCL.count - 1];
    const int bsclx[12] = {0, 40, -60, 200, -180, 100, -40, 50, -30, 90, -20, 10};
    const int bscly[12] = {0, 10, -20, 20, -10, 10, -20, 5, -10, 20, -20, 10};
    EXPECT_EQ(s.x, 300 + bsclx[(cnt + 6) % 12]);
    EXPECT_EQ(s.y, 108 + bscly[cnt % 12]);
  }
  // 41 frames at 5 life each.
  EXPECT_EQ(p().bo[0].life, 6000 - 205);
  EXPECT_EQ(p().SCL.count, 41);
  EXPECT_EQ(g->sound.cuecount, 11);  // every fourth step: 0, 4, .. 40
  EXPECT_EQ(p().spwpflag, 0);

  // Outside the boss fight the boss is left alone and nothing sounds.
  SetUp();
  p().bo[0] = {300, 108, 6000, 0};
  p().spwpflag = 1;
  for (int f = 0; f < 41; ++f) spwpmanage(*g);
  EXPECT_EQ(p().bo[0].life, 6000);
  EXPECT_EQ(g->sound.cuecount, 0);
}

TEST_F(PlayItems, PlanesAreDrawnWhereTheyStand) {
  g->input.scan[key::A] = 1;
  spwpmanage(*g);
  // Plane 2 starts at (590, 480): its top rows show at the bottom edge.
  EXPECT_EQ(test::pixel(*g, 590, 479), test::grim_color(62));
  spwpmanage(*g);
  // The second call draws the plane one step further, at 564, 465.
  EXPECT_EQ(test::pixel(*g, 590 - 26, 480 - 15), test::grim_color(62));
}

}  // namespace
}  // namespace vs
