// One play frame: movement with its keyboard and joystick bounds, the
// follow chain, the death fade with the respawn, the fade-in, the game-over
// display, the Esc exit and the new-game reset.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures.h"
#include "game/frame.h"
#include "platform/devices.h"
#include "platform/scancodes.h"
#include "platform/video.h"
#include "shell/frontend.h"

namespace vs {
namespace {

using key::CTRL, key::DOWN, key::ESC, key::LEFT, key::RIGHT, key::SPACE, key::UP;

class FakeJoystick : public Joystick {
public:
  int x = 25, y = 25;
  uint8_t bits = 0xF0;
  bool present() override { return true; }
  uint8_t buttons() override { return bits; }
  void axes(int* ax, int* ay) override {
    *ax = x;
    *ay = y;
  }
};

// A new game, already past its fade-in, the map running.
std::unique_ptr<Game> playing() {
  auto g = test::make_game();
  start_new_game(g->play);
  g->play.playerstartflag = 0;
  g->play.fadeccnt = 100;
  return g;
}

// A PCX file's bytes whose palette is recognisable.
std::vector<uint8_t> pcx_with_palette(uint8_t seed) {
  std::vector<uint8_t> f(128, 0);
  f[0] = 10;
  f[1] = 5;
  f[2] = 1;
  f[3] = 8;
  f.push_back(12);
  for (int i = 0; i < 768; ++i) f.push_back(static_cast<uint8_t>((i + seed) * 4));
  return f;
}

struct KeyCase {
  int key, x, y, want_x, want_y;
};

TEST(PlayFrame, KeyboardBoundsAreTestedBeforeTheStep) {
  const KeyCase cases[] = {
      {RIGHT, 618, 300, 634, 300}, {RIGHT, 619, 300, 619, 300}, {LEFT, 0, 300, 0, 300},     {LEFT, 1, 300, -15, 300},
      {UP, 300, 0, 300, 0},        {UP, 300, 1, 300, -15},      {DOWN, 300, 478, 300, 494}, {DOWN, 300, 479, 300, 479},
  };
  for (const KeyCase& c : cases) {
    auto g = playing();
    g->play.ms.x = c.x;
    g->play.ms.y = c.y;
    g->input.scan[c.key] = 1;
    game(*g, 0);
    EXPECT_EQ(g->play.ms.x, c.want_x) << "key " << c.key << " from " << c.x << "," << c.y;
    EXPECT_EQ(g->play.ms.y, c.want_y) << "key " << c.key << " from " << c.x << "," << c.y;
  }
}

TEST(PlayFrame, KeyboardReachFromTheStart) {
  const KeyCase cases[] = {
      {RIGHT, 320, 400, 624, 400}, {LEFT, 320, 400, 0, 400}, {UP, 320, 400, 320, 0}, {DOWN, 320, 400, 320, 480}};
  for (const KeyCase& c : cases) {
    auto g = playing();
    g->input.scan[c.key] = 1;
    for (int f = 0; f < 60; ++f) game(*g, 0);
    EXPECT_EQ(g->play.ms.x, c.want_x) << "key " << c.key;
    EXPECT_EQ(g->play.ms.y, c.want_y) << "key " << c.key;
  }
}

struct StickCase {
  int vx, vy, x, y, want_x, want_y;
};

TEST(PlayFrame, JoystickCountsBoundsAndSteps) {
  const StickCase cases[] = {
      {9, 25, 300, 300, 284, 300},  {10, 25, 300, 300, 300, 300}, {40, 25, 300, 300, 300, 300},
      {41, 25, 300, 300, 316, 300}, {25, 9, 300, 300, 300, 288},  {25, 10, 300, 300, 300, 300},
      {25, 40, 300, 300, 300, 300}, {25, 41, 300, 300, 300, 312}, {41, 25, 629, 300, 645, 300},
      {41, 25, 630, 300, 630, 300}, {25, 41, 300, 469, 300, 481}, {25, 41, 300, 470, 300, 470},
      {0, 0, 0, 0, 0, 0},           {9, 9, 5, 5, -11, -7},
  };
  for (const StickCase& c : cases) {
    auto g = playing();
    FakeJoystick joy;
    joy.x = c.vx;
    joy.y = c.vy;
    g->dev.joy = &joy;
    g->input.joystickflag = 1;
    g->play.ms.x = c.x;
    g->play.ms.y = c.y;
    game(*g, 0);
    EXPECT_EQ(g->play.ms.x, c.want_x) << "counts " << c.vx << "," << c.vy;
    EXPECT_EQ(g->play.ms.y, c.want_y) << "counts " << c.vx << "," << c.vy;
  }
}

TEST(PlayFrame, KeyboardAndJoystickAddUp) {
  auto g = playing();
  FakeJoystick joy;
  joy.x = 45;
  g->dev.joy = &joy;
  g->input.joystickflag = 1;
  g->input.scan[RIGHT] = 1;
  for (int f = 0; f < 40; ++f) game(*g, 0);
  EXPECT_EQ(g->play.ms.x, 640);  // only the joystick's bound lets x reach 640

  auto h = playing();  // mixed vertical steps reach y -12
  h->dev.joy = &joy;
  h->input.joystickflag = 1;
  joy.x = 25;
  joy.y = 0;
  h->play.ms.y = 4;
  h->input.scan[UP] = 1;
  game(*h, 0);
  EXPECT_EQ(h->play.ms.y, -12);
}

TEST(PlayFrame, ButtonsAreReadOnlyWithAJoystick) {
  auto g = playing();
  FakeJoystick joy;
  joy.bits = 0xE0;
  g->dev.joy = &joy;
  game(*g, 0);
  EXPECT_EQ(g->play.jbutton, 0);  // no joystick found at start-up
  g->input.joystickflag = 1;
  game(*g, 0);
  EXPECT_EQ(g->play.jbutton, 0xE0);
  EXPECT_GT(g->play.BL.count, 0);  // button 1 pressed: a volley
}

struct FollowCase {
  int key;
  int ship;  // ship coordinate on the row's axis
  int before[4], after[4];
};

TEST(PlayFrame, FollowerThresholds) {
  const FollowCase cases[] = {
      // ship pinned at the left edge: it does not move, the chain still follows
      {LEFT, 0, {50, 90, 130, 170}, {50, 90, 130, 170}},
      {LEFT, 0, {51, 92, 132, 173}, {35, 76, 116, 157}},
      {LEFT, 0, {51, 91, 131, 171}, {35, 75, 115, 155}},
      {LEFT, 0, {50, 91, 115, 155}, {50, 75, 115, 155}},
      // rightwards: the ship moves first (320 -> 336), then the chain
      {RIGHT, 320, {286, 246, 206, 166}, {286, 246, 206, 166}},
      {RIGHT, 320, {285, 244, 204, 163}, {301, 260, 220, 179}},
      // vertical rows, ship pinned at the top
      {UP, 0, {51, 92, 132, 156}, {35, 76, 116, 156}},
      {DOWN, 400, {366, 326, 286, 246}, {366, 326, 286, 246}},
      {DOWN, 400, {365, 323, 283, 242}, {381, 339, 299, 258}},
  };
  for (const FollowCase& c : cases) {
    auto g = playing();
    Play& p = g->play;
    const bool vertical = c.key == UP || c.key == DOWN;
    (vertical ? p.ms.y : p.ms.x) = c.ship;
    for (int n = 0; n < 4; ++n) (vertical ? p.sbs[n].y : p.sbs[n].x) = c.before[n];
    g->input.scan[c.key] = 1;
    game(*g, 0);
    for (int n = 0; n < 4; ++n)
      EXPECT_EQ(vertical ? p.sbs[n].y : p.sbs[n].x, c.after[n]) << "key " << c.key << " follower " << n;
  }
}

TEST(PlayFrame, FollowersStep16OnJoystickRows) {
  auto g = playing();
  FakeJoystick joy;
  joy.y = 45;
  g->dev.joy = &joy;
  g->input.joystickflag = 1;
  Play& p = g->play;
  p.ms.y = 100;
  p.sbs[0].y = 61;  // 112 - 61 = 51 after the ship's 12-pixel step
  game(*g, 0);
  EXPECT_EQ(p.ms.y, 112);
  EXPECT_EQ(p.sbs[0].y, 77);
  EXPECT_EQ(p.sbs[1].y, 16);  // 77 - 0 > 40
}

TEST(PlayFrame, DeathFadeRespawnAndFadeIn) {
  auto g = playing();
  Play& p = g->play;
  p.playerdieflag = 1;
  p.myshipnum = 2;
  p.crtblpower = 5;
  p.misnum = 2;
  p.sbnum = 3;
  p.numspwp = 1;
  p.ms = MYSHIP{};
  p.ms.x = 100;
  p.ms.y = 100;
  EBILLET b{};
  b.kind = 1;
  b.x = 300;
  b.y = 200;
  b.dy = 10;
  p.EBL.append(b);
  g->input.asci[CTRL] = 1;  // pressed while dying

  for (int f = 1; f <= 50; ++f) {
    game(*g, 0);
    ASSERT_EQ(p.fadeccnt, 100 - 2 * f) << "frame " << f;
    ASSERT_EQ(g->video.dac_rate, p.fadeccnt);
    ASSERT_EQ(p.playerdieflag, 1);
  }
  // While dying: no shots, no bullet movement, no ship drawn.
  EXPECT_EQ(p.BL.count, 0);
  EXPECT_EQ(p.EBL[0].y, 200);
  EXPECT_EQ(g->input.asci[CTRL], 1);
  EXPECT_EQ(test::count_color(g->gfx.temp[0], 16), 0);

  game(*g, 0);  // frame 51: respawn and the first fade-in step
  EXPECT_EQ(p.playerdieflag, 0);
  EXPECT_EQ(p.playerstartflag, 1);
  EXPECT_EQ(p.fadeccnt, 1);
  EXPECT_EQ(g->video.dac_rate, 1);
  EXPECT_EQ(p.ms.x, 320);
  EXPECT_EQ(p.ms.y, 400);
  EXPECT_EQ(p.crtblpower, 3);
  EXPECT_EQ(p.misnum, 1);
  EXPECT_EQ(p.sbnum, 0);
  EXPECT_EQ(p.numspwp, 3);
  EXPECT_EQ(p.spwpflag, 1);
  EXPECT_EQ(p.myshipnum, 2);
  EXPECT_EQ(p.BL.count, 3);  // the latched press fires once the ship is back
  EXPECT_EQ(g->input.asci[CTRL], 0);

  for (int f = 2; f <= 100; ++f) game(*g, 0);
  EXPECT_EQ(p.fadeccnt, 100);
  EXPECT_EQ(p.playerstartflag, 1);
  game(*g, 0);  // the 101st fade-in frame drops the flag
  EXPECT_EQ(p.playerstartflag, 0);
  EXPECT_EQ(p.fadeccnt, 100);
  EXPECT_EQ(g->video.dac_rate, 100);
}

TEST(PlayFrame, RespawnLowersTheGunGrade) {
  const int cases[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {8, 6}};
  for (const auto& c : cases) {
    auto g = playing();
    g->play.playerdieflag = 1;
    g->play.fadeccnt = 0;
    g->play.crtblpower = c[0];
    game(*g, 0);
    EXPECT_EQ(g->play.crtblpower, c[1]) << "from " << c[0];
  }
}

TEST(PlayFrame, NewGameFadesInOver100Frames) {
  auto g = test::make_game();
  start_new_game(g->play);
  for (int f = 1; f <= 100; ++f) {
    game(*g, 0);
    ASSERT_EQ(g->play.fadeccnt, f);
    ASSERT_EQ(g->play.playerstartflag, 1);
  }
  game(*g, 0);
  EXPECT_EQ(g->play.playerstartflag, 0);
}

TEST(PlayFrame, GameOverSequence) {
  auto g = playing();
  Play& p = g->play;
  g->res.gpicspcx = pcx_with_palette(0);
  for (auto& v : g->video.pallet) v = 63;  // stands for the game-over palette
  g->gfx.temp[7].fill(123);                // the game-over picture
  p.playerdieflag = 1;
  p.endflag = 1;
  p.myshipnum = 0;
  p.crtblpower = 6;

  for (int f = 1; f <= 50; ++f) {
    ASSERT_EQ(game(*g, 0), 0);
    ASSERT_EQ(test::count_color(g->gfx.temp[0], 123), 0) << "the scene fades out, frame " << f;
  }
  ASSERT_EQ(game(*g, 0), 0);  // frame 51: respawn, picture over everything
  EXPECT_EQ(test::count_color(g->gfx.temp[0], 123), BUF_SIZE);
  EXPECT_EQ(p.playerstartflag, 1);
  EXPECT_EQ(p.fadeccnt, 1);
  EXPECT_EQ(p.crtblpower, 4);  // the respawn's bookkeeping as after any hit
  for (int f = 0; f < 100; ++f) ASSERT_EQ(game(*g, 0), 0);
  EXPECT_EQ(p.playerstartflag, 0);
  for (int f = 0; f < 10; ++f) ASSERT_EQ(game(*g, 0), 0);  // waits for Space
  EXPECT_EQ(g->video.dac_rate, 100);
  EXPECT_EQ(p.endflag, 1);

  g->input.scan[SPACE] = 1;
  EXPECT_EQ(game(*g, 0), SCREEN_DONE);
  EXPECT_EQ(p.endflag, 0);
  EXPECT_EQ(p.crtblpower, 1);
  EXPECT_EQ(p.fadeccnt, 0);
  EXPECT_EQ(g->video.pallet[0], 0);  // the standard palette again
  EXPECT_EQ(g->video.pallet[5], 5);
  EXPECT_EQ(g->video.dac[5], 5);
}

// The picture waits for Space only once both fades are over: during the
// fade-out and the fade-in the palette follows fadeccnt and Space does
// nothing, also when it is held from the fatal hit on.
TEST(PlayFrame, GameOverIgnoresSpaceUntilBothFadesAreOver) {
  auto g = playing();
  Play& p = g->play;
  g->res.gpicspcx = pcx_with_palette(0);
  p.playerdieflag = 1;
  p.endflag = 1;
  p.myshipnum = 0;
  g->input.scan[SPACE] = 1;

  for (int f = 1; f <= 50; ++f) {
    ASSERT_EQ(game(*g, 0), 0) << "fade-out frame " << f;
    ASSERT_EQ(p.endflag, 1);
    ASSERT_EQ(g->video.dac_rate, 100 - 2 * f) << "fade-out frame " << f;
  }
  for (int f = 1; f <= 100; ++f) {  // the respawn frame, then the fade-in
    ASSERT_EQ(game(*g, 0), 0) << "fade-in frame " << f;
    ASSERT_EQ(g->video.dac_rate, f) << "fade-in frame " << f;
  }
  EXPECT_EQ(p.playerstartflag, 1);
  EXPECT_EQ(game(*g, 0), SCREEN_DONE);  // the flag drops, the picture is up: Space leaves
  EXPECT_EQ(p.endflag, 0);
}

// A fatal hit by the boss comes before the game-over step of the same
// frame: that frame neither restores the palette nor reads Space.
TEST(PlayFrame, GameOverStepOnTheFrameOfTheFatalHit) {
  auto g = playing();
  Play& p = g->play;
  p.playerdieflag = 1;  // as bosscollcheck leaves them
  p.endflag = 1;
  p.fadeccnt = 100;
  fade(g->video, 37);  // whatever the display shows before the step
  g->input.scan[SPACE] = 1;
  EXPECT_EQ(gameover(*g), 0);
  EXPECT_EQ(g->video.dac_rate, 37);
  EXPECT_EQ(p.endflag, 1);
}

TEST(PlayFrame, EscLeavesFromAnyState) {
  struct Case {
    int endflag, dieflag;
  };
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
    auto g = playing();
    Play& p = g->play;
    g->res.gpicspcx = pcx_with_palette(1);
    p.endflag = c.endflag;
    p.playerdieflag = c.dieflag;
    p.crtblpower = 5;
    p.fadeccnt = 60;
    const int tcnt = p.tcnt;
    g->input.asci[ESC] = 1;
    EXPECT_EQ(game(*g, 0), SCREEN_DONE);
    EXPECT_EQ(g->input.asci[ESC], 0);
    EXPECT_EQ(p.endflag, 0);
    EXPECT_EQ(p.crtblpower, c.endflag ? 1 : 5);
    EXPECT_EQ(p.fadeccnt, 0);
    EXPECT_EQ(p.playerdieflag, c.dieflag);  // nothing else is reset
    EXPECT_EQ(p.tcnt, tcnt);                // and nothing else of the frame runs
    EXPECT_EQ(g->video.pallet[0], 1);
    EXPECT_EQ(g->video.dac_rate, 100);
  }
}

TEST(PlayFrame, FirstFrameStartsTheMapAndItsSchedule) {
  auto g = playing();
  game(*g, 40);
  EXPECT_EQ(g->play.mapflag, 1);
  EXPECT_EQ(g->play.tcnt, 1);
  EXPECT_EQ(g->play.tspoint, 40);
  game(*g, 43);  // slot 3: kind 1
  ASSERT_EQ(g->play.EN.count, 1);
  EXPECT_EQ(g->play.EN[0].kind, 1);
  EXPECT_EQ(g->play.EN[0].y, -4);  // spawned and moved in the same frame

  g->play.mapflag = 2;  // the boss phase: no more spawns, enemies still move
  game(*g, 44);
  EXPECT_EQ(g->play.EN.count, 1);
  EXPECT_EQ(g->play.EN[0].y, 2);
}

TEST(PlayFrame, NewGameResetsItsListAndKeepsTheRest) {
  auto g = test::make_game();
  Play& p = g->play;
  p.ms.x = 5;
  p.mapflag = 2;
  p.score = 999;
  p.misnum = 3;
  p.myshipnum = 0;
  p.numspwp = 0;
  p.crtblpower = 7;
  p.sbnum = 4;
  p.fadeccnt = 50;
  p.EN.append(ENEMY{});
  p.BL.append(MYBL{});
  p.EBL.append(EBILLET{});
  p.ITM.append(EBILLET{});
  p.CL.append(COLE{});
  p.SCL.append(COLE{});
  p.sbs[2] = {11, 12};
  p.spwpflag = 1;
  p.spwpcnt = 17;
  p.makemislecnt = 9;
  p.sbsblcnt[0] = 4;
  p.playerdieflag = 1;
  p.tcnt = 77;
  start_new_game(g->play);
  test::expect_new_game_reset(p);
  // kept from the previous game
  EXPECT_EQ(p.sbs[2].x, 11);
  EXPECT_EQ(p.spwpflag, 1);
  EXPECT_EQ(p.spwpcnt, 17);
  EXPECT_EQ(p.makemislecnt, 9);
  EXPECT_EQ(p.sbsblcnt[0], 4);
  EXPECT_EQ(p.playerdieflag, 1);
}

}  // namespace
}  // namespace vs
