// The dispatch of the frame loop over the five screen states and the clock
// values it renews.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/clocks.h"
#include "shell/frameloop.h"

namespace vs {
namespace {

// One pass of dispatch and scheduler on a virtual clock, as the loop runs them.
struct Loop {
  std::unique_ptr<Game> g = test::make_game();
  Flow flow;
  FrontEnd front;
  VirtualClock clock;
  bool running = true;
  void pass() {
    dispatch(*g, flow, front, running);
    scheduler(flow, clock);
  }
  void press(uint8_t code) { keyboard(g->input, code); }
  void release(uint8_t code) { keyboard(g->input, static_cast<uint8_t>(code | 0x80)); }
};

TEST(FrameLoop, EscHeldOnTheLogoEndsAfterThatFrame) {
  Loop l;
  l.press(0x01);
  l.pass();
  EXPECT_FALSE(l.running);
}

TEST(FrameLoop, EscLatchedButReleasedOnTheLogoDoesNotEnd) {
  Loop l;
  l.press(0x01);
  l.release(0x01);
  l.pass();
  EXPECT_TRUE(l.running) << "the logo reads Esc as held, not latched";
}

TEST(FrameLoop, StoryGetsTheOldCountAndItsResetStands) {
  Loop l;
  l.flow.stflag = 1;
  l.flow.stcnt = 1121;  // past 1120: the story leaves for the menu and resets the count
  l.pass();
  EXPECT_EQ(l.flow.stflag, 2);
  EXPECT_EQ(l.flow.stcnt, 0);
  l.flow.stflag = 1;
  l.flow.stcnt = 5;
  l.pass();
  EXPECT_EQ(l.flow.stcnt, 6);
}

TEST(FrameLoop, EscAnswersPerState) {
  struct Case {
    int stflag, menuselect;
    int want_stflag;
    bool want_running;
  };
  const Case cases[] = {
      {1, 0, 1, false},  // story: the program ends
      {2, 0, 4, true},   // menu: the quit prompt
      {4, 0, 2, true},   // quit prompt: back to the menu
      {3, 1, 2, true},   // sound settings
      {3, 2, 2, true},   // control settings
      {3, 3, 2, true},   // high scores
      {3, 4, 2, true},   // demo
  };
  for (const Case& c : cases) {
    Loop l;
    l.flow.stflag = c.stflag;
    l.flow.menuselect = c.menuselect;
    l.press(0x01);
    l.pass();
    EXPECT_EQ(l.flow.stflag, c.want_stflag) << c.stflag << "/" << c.menuselect;
    EXPECT_EQ(l.running, c.want_running) << c.stflag << "/" << c.menuselect;
    EXPECT_EQ(l.flow.menuselect, c.menuselect);
  }
}

TEST(FrameLoop, QuitLineShowsOneEmptyFrameThenThePrompt) {
  Loop l;
  l.flow.stflag = 3;
  l.flow.menuselect = 5;
  l.pass();
  EXPECT_EQ(l.flow.stflag, 4);
  EXPECT_EQ(test::count_color(l.g->gfx.temp[0], 0), BUF_SIZE) << "state 3 with line 5 draws nothing";
}

TEST(FrameLoop, LeavingPlayRestoresBrightnessAndStopsTheMusic) {
  Loop l;
  l.flow.stflag = 3;
  l.flow.menuselect = 0;
  l.g->sound.sb.sb_mod_active = 1;
  fade(l.g->video, 0);
  l.press(0x01);
  l.pass();
  EXPECT_EQ(l.flow.stflag, 2);
  EXPECT_EQ(l.g->video.dac_rate, 100);
  EXPECT_EQ(l.g->sound.sb.sb_mod_active, 0);
}

TEST(FrameLoop, ClockOriginIsTheFirstReading) {
  Loop l;
  l.flow.stflag = 2;
  l.pass();  // frame 1's reading is the origin
  EXPECT_EQ(l.flow.realt, 0);
  EXPECT_EQ(l.flow.rt2, 0);
  for (int n = 2; n <= 31; ++n) l.pass();
  EXPECT_EQ(l.flow.rt2, 1) << "rt2 grows by one every 30 frames";
  EXPECT_EQ(l.flow.realt, static_cast<uint16_t>(frame_ticks(31) & 0xffff));
}

TEST(Palette, FadeScalesAndSetpalRestores) {
  Video v;
  v.pallet[3] = 63;
  v.pallet[4] = 32;
  v.pallet[5] = 1;
  fade(v, 50);
  EXPECT_EQ(v.dac[3], 31);
  EXPECT_EQ(v.dac[4], 16);
  EXPECT_EQ(v.dac[5], 0);
  EXPECT_EQ(v.dac_rate, 50);
  fade(v, 0);
  EXPECT_EQ(v.dac[3], 0);
  setpal(v);
  EXPECT_EQ(v.dac[3], 63);
  EXPECT_EQ(v.pallet[3], 63) << "fades never change the palette itself";
  EXPECT_EQ(v.dac_rate, 100);
}

// Where covers_back_buffer() says the clear after the previous frame may
// be left out, a frame drawn over the previous picture must come out the
// same as one drawn over a cleared buffer; where it says not, the case is
// one that shows the cleared buffer.
TEST(FrameLoop, TheClearIsLeftOutOnlyWhereTheFrameCoversTheBuffer) {
  struct Case {
    const char* what;
    int stflag, menuselect, mapflag;
    bool esc, covers;
  };
  const Case cases[] = {
      {"logo", 0, 0, 0, false, true},
      {"story", 1, 0, 0, false, false},
      {"menu", 2, 0, 0, false, true},
      {"play, map starting", 3, 0, 0, false, true},
      {"play, scrolling", 3, 0, 1, false, true},
      {"play, boss", 3, 0, 2, false, true},
      {"Esc in play", 3, 0, 1, true, false},
      {"sound screen", 3, 1, 0, false, true},
      {"control screen", 3, 2, 0, false, true},
      {"high scores", 3, 3, 0, false, true},
      {"demo", 3, 4, 0, false, true},
      {"quit line", 3, 5, 0, false, false},
      {"quit prompt", 4, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    Buffer pictures[2];
    for (int over = 0; over < 2; ++over) {
      Loop l;
      Game& g = *l.g;
      g.gfx.temp[8].fill(3);  // the menu background
      g.gfx.temp[9].fill(4);  // the logo picture
      l.flow.stflag = c.stflag;
      l.flow.menuselect = c.menuselect;
      g.play.mapflag = c.mapflag;
      if (c.mapflag != 0) g.gfx.temp[1].fill(5);  // a map picture already there
      if (c.esc) l.press(0x01);
      EXPECT_EQ(covers_back_buffer(g, l.flow), c.covers) << c.what;
      g.gfx.temp[0].fill(over ? 0xEE : 0);  // the previous picture, or cleared
      l.pass();
      pictures[over] = g.gfx.temp[0];
    }
    if (c.covers) EXPECT_TRUE(pictures[0] == pictures[1]) << c.what;
    else EXPECT_FALSE(pictures[0] == pictures[1]) << c.what << ": the cleared buffer shows";
  }
}

}  // namespace
}  // namespace vs
