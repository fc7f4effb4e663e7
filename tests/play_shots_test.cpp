// Player shots: the Ctrl latch and the joystick-button rule, volleys by
// grade, the missile and support-ship timers, movement, removal, drawing.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures.h"
#include "game/shots.h"
#include "platform/scancodes.h"

namespace vs {
namespace {

using key::CTRL;

// The ship stands at (320, 400), so the tests below read a shot's sideways offset as x - 320.
std::unique_ptr<Game> world() {
  auto g = test::make_game();
  g->play.ms.x = 320;
  g->play.ms.y = 400;
  return g;
}

// Counts kind 1 only; missiles (kind 9) and support-ship shots (kind 5) share the same table and
// must not pass for a volley.
int gun_shots(const Play& p) {
  int n = 0;
  for (int i = 0; i < p.BL.count; ++i) n += p.BL[i].kind == 1;
  return n;
}

TEST(PlayShots, EachCtrlPressFiresOneVolley) {
  auto g = world();
  Play& p = g->play;
  g->input.asci[CTRL] = 1;
  // asci is the press latch and scan the held state. scan stays 1 through the five calls below, so
  // a trigger that read the held state would fire in each of them.
  g->input.scan[CTRL] = 1;
  makemybl(*g);
  EXPECT_EQ(gun_shots(p), 1);
  EXPECT_EQ(g->input.asci[CTRL], 0);         // the latch is consumed
  for (int f = 0; f < 5; ++f) makemybl(*g);  // held, no new press
  EXPECT_EQ(gun_shots(p), 1);
  g->input.asci[CTRL] = 1;
  makemybl(*g);
  EXPECT_EQ(gun_shots(p), 2);
}

TEST(PlayShots, VolleyOffsetsByGrade) {
  // From grade 2 on, the leftmost shot is at 5 - 4 * grade and the rest follow 8 apart: grade 3
  // starts at 5 - 12 = -7, then 1 and 9. Grade 1 breaks the pattern with 0 where the formula gives
  // 1.
  const std::vector<int> offsets[8] = {
      {0},
      {-3, 5},
      {-7, 1, 9},
      {-11, -3, 5, 13},
      {-15, -7, 1, 9, 17},
      {-19, -11, -3, 5, 13, 21},
      {-23, -15, -7, 1, 9, 17, 25},
      {-27, -19, -11, -3, 5, 13, 21, 29},
  };
  for (int grade = 1; grade <= 8; ++grade) {
    auto g = world();
    Play& p = g->play;
    p.crtblpower = grade;
    g->input.asci[CTRL] = 1;
    makemybl(*g);
    std::vector<int> got;
    for (int i = 0; i < p.BL.count; ++i) {
      const MYBL& b = p.BL[i];
      got.push_back(b.x - 320);
      // Shots start 20 rows below the ship's y of 400. They still stand there because makemybl
      // only creates them; myblmove applies dx and dy.
      EXPECT_EQ(b.y, 420);
      EXPECT_EQ(b.kind, 1);
      EXPECT_EQ(b.bst, 5);
      EXPECT_EQ(b.dx, 0);
      EXPECT_EQ(b.dy, -40);
    }
    // Compares the order as well as the offsets: left to right, which decides the shot that
    // survives when the table is nearly full.
    EXPECT_EQ(got, offsets[grade - 1]) << "grade " << grade;
  }
}

// (The cue of each volley is checked through the shell, with sounds loaded.)
TEST(PlayShots, OtherGunKindsFireNothing) {
  auto g = world();
  g->play.crtblkind = 2;
  g->input.asci[CTRL] = 1;
  makemybl(*g);
  EXPECT_EQ(g->play.BL.count, 0);
  // The press is used up even though nothing was fired, so it cannot go off later if the gun kind
  // changes.
  EXPECT_EQ(g->input.asci[CTRL], 0);
}

// Button 1 is bit 4, active low. A volley leaves on every change of the
// button byte while button 1 is held; releasing it re-arms.
TEST(PlayShots, JoystickButtonChangeRule) {
  struct Step {
    uint8_t jbutton;
    bool fires;
    const char* what;
  };
  // The rows form one sequence, each judged against the byte of the row before. 0xE0 to 0xC0
  // clears bit 5 while bit 4 stays clear, so it fires; 0xC0 to 0xE0 is again a change with button
  // 1 held; 0xD0 has bit 4 set, so that change fires nothing.
  const Step steps[] = {
      {0xF0, false, "all released"},
      {0xE0, true, "button 1 pressed"},
      {0xE0, false, "held"},
      {0xC0, true, "button 2 added while holding 1"},
      {0xE0, true, "button 2 released"},
      {0xD0, false, "button 1 released, 2 held"},
      {0xC0, true, "button 1 pressed again"},
      {0xF0, false, "all released"},
      {0xE0, true, "pressed after release"},
  };
  auto g = world();
  Play& p = g->play;
  int before = 0;
  for (const Step& s : steps) {
    p.jbutton = s.jbutton;
    makemybl(*g);
    EXPECT_EQ(gun_shots(p) > before, s.fires) << s.what;
    before = gun_shots(p);
  }
}

TEST(PlayShots, WithoutJoystickOnlyCtrlFires) {
  auto g = world();
  Play& p = g->play;  // jbutton 0: "button held, unchanged"
  // A byte of 0 has bit 4 clear and so reads as held; only its equality with oldjbutton keeps the
  // gun silent.
  for (int f = 0; f < 10; ++f) makemybl(*g);
  EXPECT_EQ(gun_shots(p), 0);
  g->input.asci[CTRL] = 1;
  makemybl(*g);
  EXPECT_EQ(gun_shots(p), 1);
  EXPECT_EQ(p.oldjbutton, 0);
}

TEST(PlayShots, MissileSalvoEvery31Frames) {
  auto g = world();
  Play& p = g->play;
  p.misnum = 4;
  std::vector<int> salvo_frames;
  for (int f = 1; f <= 70; ++f) {
    const int before = p.BL.count;
    makemybl(*g);
    if (p.BL.count > before) salvo_frames.push_back(f);
  }
  EXPECT_EQ(salvo_frames, (std::vector<int>{31, 62}));
  std::vector<int> xs;
  // The first eight records are the salvo of frame 31: misnum 4 gives four pairs at 16, 32, 48 and
  // 64 to either side, the left one of each pair first.
  for (int i = 0; i < 8; ++i) {
    const MYBL& b = p.BL[i];
    xs.push_back(b.x - 320);
    EXPECT_EQ(b.kind, 9);
    EXPECT_EQ(b.bst, 50);
    EXPECT_EQ(b.dy, -16);
    EXPECT_EQ(b.y, 400);
  }
  EXPECT_EQ(xs, (std::vector<int>{-16, 16, -32, 32, -48, 48, -64, 64}));

  p.BL.clear();
  p.misnum = 0;  // the timer runs on and fires nothing
  // Call 70 was 8 calls past the salvo of frame 62. Starting again from 0 makes the 31 calls below
  // exactly one period, which ends with the counter back at 0.
  p.makemislecnt = 0;
  for (int f = 0; f < 31; ++f) makemybl(*g);
  EXPECT_EQ(p.BL.count, 0);
  EXPECT_EQ(p.makemislecnt, 0);
}

TEST(PlayShots, SupportShipFanEvery12Frames) {
  auto g = world();
  Play& p = g->play;
  p.sbnum = 2;
  p.sbs[0] = {300, 450};
  p.sbs[1] = {340, 460};
  p.sbs[2] = {100, 100};  // not live
  std::vector<int> fan_frames;
  for (int f = 1; f <= 30; ++f) {
    const int before = p.BL.count;
    makemybl(*g);
    if (p.BL.count > before) fan_frames.push_back(f);
  }
  EXPECT_EQ(fan_frames, (std::vector<int>{12, 24}));
  // Each row is x, y, dx, dy, three shots a ship in ship order. The slanted shots go as fast as
  // the straight one, since 16 and 12 make a length of 20.
  const int want[6][4] = {{300, 450, -16, -12}, {300, 450, 0, -20}, {300, 450, 16, -12},
                          {340, 460, -16, -12}, {340, 460, 0, -20}, {340, 460, 16, -12}};
  for (int i = 0; i < 6; ++i) {
    const MYBL& b = p.BL[i];
    EXPECT_EQ(b.kind, 5);
    EXPECT_EQ(b.bst, 20);
    EXPECT_EQ((std::vector<int>{b.x, b.y, b.dx, b.dy}), (std::vector<int>(want[i], want[i] + 4))) << i;
  }

  auto h = world();  // a kind that fires nothing also stops the timer
  h->play.crtsbskind = 2;
  h->play.sbnum = 1;
  // Thirty calls are two periods of 12 and 6 more, so a timer that ran would stand at 6 and not at
  // 0.
  for (int f = 0; f < 30; ++f) makemybl(*h);
  EXPECT_EQ(h->play.BL.count, 0);
  EXPECT_EQ(h->play.sbsblcnt[0], 0);
}

TEST(PlayShots, AFullTableDropsNewShots) {
  auto g = world();
  Play& p = g->play;
  while (!p.BL.full()) p.BL.append(MYBL{1, 1, 2, 0, 0, 0});
  // The filler is of kind 2, so a gun shot of kind 1 that overwrote a record would show. Grade 8
  // offers eight shots to a table without room for one.
  p.crtblpower = 8;
  g->input.asci[CTRL] = 1;
  makemybl(*g);
  EXPECT_EQ(p.BL.count, 200);
  EXPECT_EQ(p.BL[199].kind, 2);

  p.BL.remove(0);  // one free record: the first shot of the volley gets it
  g->input.asci[CTRL] = 1;
  makemybl(*g);
  EXPECT_EQ(p.BL.count, 200);
  // The new shot is in the last record, and its x is the leftmost offset of grade 8; the other
  // seven shots of the volley are dropped.
  EXPECT_EQ(p.BL[199].kind, 1);
  EXPECT_EQ(p.BL[199].x, 320 - 27);
}

TEST(PlayShots, MovementByKind) {
  auto g = world();
  Play& p = g->play;
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) p.BL.append(MYBL{300, 300, kind, 0, 3, -7});
  myblmove(g->play);
  for (int i = 0; i < p.BL.count; ++i) {
    const MYBL& b = p.BL[i];
    // Kinds 2, 3, 4 and 10 stay where they are. Only kind 5 also uses dx; the others that move
    // ignore the 3 given here and go straight up.
    const bool moves_y = b.kind == 1 || b.kind == 5 || (b.kind >= 6 && b.kind <= 9);
    EXPECT_EQ(b.x, b.kind == 5 ? 303 : 300) << "kind " << b.kind;
    EXPECT_EQ(b.y, moves_y ? 293 : 300) << "kind " << b.kind;
  }
}

TEST(PlayShots, RemovalAtTheMarginAndDrawing) {
  struct Edge {
    int x, y;
    bool stays;
  };
  // The margin is 20 pixels around the 640 by 480 screen, and its limits still belong to it: x
  // from -20 to 660, y from -20 to 500.
  const Edge edges[] = {{660, 300, true}, {661, 300, false}, {-20, 300, true}, {-21, 300, false},
                        {300, -20, true}, {300, -21, false}, {300, 500, true}, {300, 501, false}};
  for (const Edge& e : edges) {
    auto g = world();
    g->play.BL.append(MYBL{e.x, e.y, 2, 0, 0, 0});  // kind 2 does not move
    checkmybl(*g, 0);
    EXPECT_EQ(g->play.BL.count, e.stays ? 1 : 0) << e.x << "," << e.y;
  }

  auto g = world();
  Play& p = g->play;
  p.tcnt = 10;
  // Each start row is 100 minus the shot's dy, so one move brings all three to row 100, where the
  // pixels are read.
  p.BL.append(MYBL{100, 140, 1, 5, 0, -40});
  p.BL.append(MYBL{200, 120, 5, 20, 0, -20});
  p.BL.append(MYBL{300, 116, 9, 50, 0, -16});
  checkmybl(*g, 6);
  const auto at = [&](int x, int y) { return g->gfx.temp[0][static_cast<size_t>(y * 640 + x)]; };
  // Kind 1 picks one of four pictures by the frame argument, 6 % 4 = 2. Kind 5 picks one of seven
  // by tcnt, 10 % 7 = 3, where the argument would give 6. Kind 9 has a single picture.
  EXPECT_EQ(at(100, 100), 1 + 63 + 6 % 4);  // drawn after the move
  EXPECT_EQ(at(200, 100), 1 + 124 + 10 % 7);
  EXPECT_EQ(at(300, 100), 1 + 148);
}

}  // namespace
}  // namespace vs
