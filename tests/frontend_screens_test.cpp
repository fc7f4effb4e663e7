// The logo, story, menu and quit prompt handlers on a fresh world: their
// keys, their screen changes and where they put their pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fixtures.h"
#include "game/frame.h"
#include "platform/scancodes.h"
#include "render/text.h"
#include "resources/texts.h"
#include "shell/frontend.h"

namespace {

using vs::Game;

void press(Game& g, uint8_t k) { g.input.asci[k] = 1; }
int pending(const Game& g) {
  int n = 0;
  for (uint8_t a : g.input.asci) n += a != 0;
  return n;
}
uint8_t px(const Game& g, int x, int y) { return g.gfx.temp[0][static_cast<size_t>(y * 640 + x)]; }

// Every jamo piece a solid 16x16 block: each syllable then draws as a full
// square, which makes the placement and colour of a line easy to see.
void solid_font(Game& g) {
  std::memset(g.gfx.font.HF1, 0xff, sizeof g.gfx.font.HF1);
  std::memset(g.gfx.font.HF2, 0xff, sizeof g.gfx.font.HF2);
  std::memset(g.gfx.font.HF3, 0xff, sizeof g.gfx.font.HF3);
}

// A PCX file of w x h pixels, each row one run of the row's colour 1 + row.
std::vector<uint8_t> tiny_pcx(int w, int h) {
  std::vector<uint8_t> f(128, 0);
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
  f[8] = static_cast<uint8_t>(w - 1), f[10] = static_cast<uint8_t>(h - 1);
  f[66] = static_cast<uint8_t>(w);
  for (int y = 0; y < h; ++y) {
    f.push_back(static_cast<uint8_t>(0xc0 | w));
    f.push_back(static_cast<uint8_t>(1 + y));
  }
  f.push_back(0x0c);
  f.insert(f.end(), 768, 0x80);
  return f;
}

// ---- slogo -------------------------------------------------------------

TEST(FrontendLogo, FadesInOverHundredFramesThenLeavesForTheStory) {
  vs::test::Screens s;
  auto& g = s.g;
  for (int frame = 1; frame <= 100; ++frame) {
    ASSERT_EQ(s.flow.stflag, 0) << frame;
    vs::slogo(*g, s.flow, s.front);
    const int want = frame == 100 ? 100 : frame - 1;  // rates 0..99, then 100
    ASSERT_EQ(g->video.dac_rate, want) << frame;
  }
  EXPECT_EQ(s.flow.stflag, 1);
  EXPECT_EQ(s.front.fadecnt, 100);
}

TEST(FrontendLogo, SpaceLeavesAtFullBrightnessAndForgetsEveryPress) {
  vs::test::Screens s;
  auto& g = s.g;
  press(*g, vs::key::SPACE);
  press(*g, vs::key::ENTER);
  press(*g, vs::key::ESC);
  vs::slogo(*g, s.flow, s.front);
  EXPECT_EQ(s.flow.stflag, 1);
  EXPECT_EQ(g->video.dac_rate, 100);
  EXPECT_EQ(s.front.fadecnt, 1);
  EXPECT_EQ(pending(*g), 0);
}

TEST(FrontendLogo, PictureWithTheCaptionLargeAt350x300) {
  vs::test::Screens s;
  auto& g = s.g;
  solid_font(*g);
  g->gfx.temp[9].fill(3);
  vs::slogo(*g, s.flow, s.front);
  // "솔바람 공작반" large: three 32x32 syllables from x 350, an 8-pixel space,
  // three more up to x 549; rows 300..331, in colour 14.
  EXPECT_EQ(px(*g, 350, 300), 14);
  EXPECT_EQ(px(*g, 445, 331), 14);
  EXPECT_EQ(px(*g, 446, 310), 3);  // the space
  EXPECT_EQ(px(*g, 454, 310), 14);
  EXPECT_EQ(px(*g, 549, 331), 14);
  EXPECT_EQ(px(*g, 550, 300), 3);
  EXPECT_EQ(px(*g, 349, 300), 3);
  EXPECT_EQ(px(*g, 350, 299), 3);
  EXPECT_EQ(px(*g, 350, 332), 3);
  EXPECT_EQ(vs::test::count_color(g->gfx.temp[0], 14), 6 * 32 * 32);
}

// ---- story -------------------------------------------------------------

TEST(FrontendStory, LinesScrollWithTheColourRampByDistanceFromRow240) {
  struct Case {
    int start, line, y, color;
  };
  const Case cases[] = {
      {240, 0, 239, 16},                                       // passing the middle
      {240, 7, 463, 29}, {0, 0, 479, 30},                      // entering at the bottom edge
      {32, 1, 479, 30},  {250, 0, 229, 16}, {480, 0, -1, 31},  // half a row off the top: rows 0..14 show
      {500, 1, 11, 30},
  };
  for (const auto& c : cases) {
    vs::test::Screens s;
    auto& g = s.g;
    solid_font(*g);
    EXPECT_EQ(vs::story(*g, s.flow, s.front, c.start), 0);
    const int x = 50, top = c.y < 0 ? 0 : c.y;
    EXPECT_EQ(px(*g, x, top), c.color) << "start " << c.start << " line " << c.line;
    EXPECT_EQ(px(*g, x + 15, top), c.color) << "start " << c.start << " line " << c.line;
    EXPECT_EQ(px(*g, x - 1, top), 0) << "start " << c.start << " line " << c.line;
    if (c.y > 0) {
      EXPECT_EQ(px(*g, x, c.y - 1), 0) << "start " << c.start << " line " << c.line;
    }
  }
}

TEST(FrontendStory, OnlyLinesAboveTheBottomEdgeAreDrawn) {
  vs::test::Screens s;
  auto& g = s.g;
  solid_font(*g);
  vs::story(*g, s.flow, s.front, 0);  // line 0 at y 479: one row of it
  int lit = 0;
  for (int y = 0; y < 479; ++y)
    for (int x = 0; x < 640; ++x) lit += px(*g, x, y) != 0;
  EXPECT_EQ(lit, 0);
  EXPECT_GT(vs::test::count_color(g->gfx.temp[0], 30), 0);
  for (size_t i = 480 * 640; i < vs::BUF_SIZE; ++i) ASSERT_EQ(g->gfx.temp[0][i], 0);
}

// --lang en: the same routine draws the English lines, ASCII from the 8x8
// set; the credit under the logo too, which ASCII never enlarges.
TEST(FrontendStory, EnglishLinesThroughTheSameTextRoutine) {
  const vs::Texts& en = vs::texts_for(vs::Lang::en);
  vs::test::Screens s;
  auto& g = s.g;
  vs::read_font(nullptr, g->gfx.font);  // the built-in 8x8 set
  g->res.texts = &en;
  EXPECT_EQ(vs::story(*g, s.flow, s.front, 240), 0);
  auto want = std::make_unique<vs::Buffer>();
  want->fill(0);
  for (int i = 0; i < vs::STORY_LINES; ++i) {
    const int y = 479 + 32 * i - 240;
    if (y > 479) break;
    vs::houttextxy(g->gfx.font, 50, y, en.statement[static_cast<size_t>(i)], 16 + std::abs(y - 240) / 16, *want, 0);
  }
  EXPECT_TRUE(g->gfx.temp[0] == *want);
  EXPECT_GT(vs::test::count_color(g->gfx.temp[0], 16), 50) << "line 0 drawn in the middle colour";

  vs::test::Screens ls;
  auto& logo = ls.g;
  vs::read_font(nullptr, logo->gfx.font);
  logo->res.texts = &en;
  logo->gfx.temp[9].fill(3);
  vs::slogo(*logo, ls.flow, ls.front);
  const int width = 8 * static_cast<int>(std::strlen(reinterpret_cast<const char*>(en.logo_caption)));
  int ink = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      if (px(*logo, x, y) != 14) continue;
      ++ink;
      EXPECT_TRUE(x >= 350 && x < 350 + width && y >= 308 && y < 316) << x << "," << y;
    }
  EXPECT_GT(ink, 50);
}

TEST(FrontendStory, EndsByItselfAfterPosition1120) {
  vs::test::Screens s;
  auto& g = s.g;
  s.flow.stflag = 1;
  s.flow.stcnt = 1121;
  vs::story(*g, s.flow, s.front, 1120);
  EXPECT_EQ(s.flow.stflag, 1);
  EXPECT_EQ(s.flow.stcnt, 1121);
  EXPECT_EQ(vs::story(*g, s.flow, s.front, 1121), 0);
  EXPECT_EQ(s.flow.stflag, 2);
  EXPECT_EQ(s.flow.stcnt, 0);
}

TEST(FrontendStory, KeysAndTheGameOverPicture) {
  struct Case {
    bool space, esc;
    int ret, stflag;
    bool decoded;
  };
  const Case cases[] = {
      {false, false, 0, 1, true},
      {true, false, 0, 2, true},
      {false, true, vs::SCREEN_DONE, 1, false},
      // Space forgets every press before Esc is read: off to the menu.
      {true, true, 0, 2, true},
  };
  for (const auto& c : cases) {
    vs::test::Screens s;
    auto& g = s.g;
    g->res.go1pcx = tiny_pcx(6, 3);
    s.flow.stflag = 1;
    s.flow.stcnt = 11;
    if (c.space) press(*g, vs::key::SPACE);
    if (c.esc) press(*g, vs::key::ESC);
    press(*g, vs::key::ENTER);
    EXPECT_EQ(vs::story(*g, s.flow, s.front, 10), c.ret);
    EXPECT_EQ(s.flow.stflag, c.stflag);
    EXPECT_EQ(s.flow.stcnt, c.space ? 0 : 11);
    EXPECT_EQ(pending(*g), c.space || c.esc ? 0 : 1);
    const auto& t7 = g->gfx.temp[7];
    EXPECT_EQ(t7[0] == 1 && t7[5] == 1 && t7[2 * 640 + 5] == 3, c.decoded);
  }
}

// ---- menu --------------------------------------------------------------

// Picture colours of the fixture: pics[n] is 200 + n, grim[n] is 1 + n.
constexpr uint8_t pic_color(int n) { return static_cast<uint8_t>(200 + n); }

TEST(FrontendMenu, LinesWithTheHighlightOverTheBackground) {
  vs::test::Screens s;
  auto& g = s.g;
  g->gfx.temp[8].fill(5);
  s.flow.menuselect = 2;
  EXPECT_EQ(vs::menu(*g, s.flow), 0);
  const int normal[6] = {1, 7, 9, 11, 13, 15};
  for (int i = 0; i < 6; ++i) {
    const int want = i == 2 ? 8 : normal[i];
    EXPECT_EQ(px(*g, 320, 160 + 40 * i), pic_color(want)) << i;
  }
  EXPECT_EQ(px(*g, 0, 0), 5);
}

TEST(FrontendMenu, CursorsBesideTheHighlightFromTheLowByteOfItsWidth) {
  struct Case {
    int width;
    int w;  // the half width the cursors are placed by
  };
  const Case cases[] = {{40, 20}, {41, 20}, {300, 22}, {256, 0}, {511, 127}};
  for (const auto& c : cases) {
    for (uint16_t realt : {uint16_t{3}, uint16_t{12}, uint16_t{65535}}) {
      vs::test::Screens s;
      auto& g = s.g;
      auto wide = vs::test::solid_sprite(c.width, 2, 77);
      g->res.pics[6] = wide.data();  // line 1's highlighted picture
      s.flow.menuselect = 1;
      s.flow.realt = realt;
      vs::menu(*g, s.flow);
      const uint8_t cursor = static_cast<uint8_t>(1 + realt % 8);
      // 4x4 cursors centred 5 rows above the line's centre row 200.
      for (int x : {290 - c.w, 350 + c.w}) {
        EXPECT_EQ(px(*g, x, 195), cursor) << c.width << " at " << x;
        EXPECT_EQ(px(*g, x - 2, 193), cursor) << c.width << " at " << x;
        EXPECT_EQ(px(*g, x + 1, 196), cursor) << c.width << " at " << x;
        EXPECT_NE(px(*g, x - 3, 195), cursor) << c.width << " at " << x;
        EXPECT_NE(px(*g, x, 197), cursor) << c.width << " at " << x;
      }
      EXPECT_EQ(vs::test::count_color(g->gfx.temp[0], cursor), 32);
    }
  }
}

TEST(FrontendMenu, UpAndDownWrapAndClearOnlyTheirOwnLatch) {
  struct Case {
    int from;
    bool up, down, enter;
    int to, stflag;
  };
  const Case cases[] = {
      {0, true, false, false, 5, 2}, {5, false, true, false, 0, 2}, {3, true, false, false, 2, 2},
      {3, false, true, false, 4, 2}, {4, true, true, false, 4, 2},  // together they cancel out
      {5, false, true, true, 0, 3},                                 // Enter chooses the line after the moves
  };
  for (const auto& c : cases) {
    vs::test::Screens s;
    auto& g = s.g;
    s.flow.stflag = 2;
    s.flow.menuselect = c.from;
    if (c.up) press(*g, vs::key::UP);
    if (c.down) press(*g, vs::key::DOWN);
    if (c.enter) press(*g, vs::key::ENTER);
    press(*g, vs::key::SPACE);  // not the menu's: stays latched
    EXPECT_EQ(vs::menu(*g, s.flow), 0);
    EXPECT_EQ(s.flow.menuselect, c.to);
    EXPECT_EQ(s.flow.stflag, c.stflag);
    EXPECT_EQ(pending(*g), 1);
    EXPECT_EQ(g->input.asci[vs::key::SPACE], 1);
  }
}

TEST(FrontendMenu, EnterOnPlayBlacksOutAndStartsANewGame) {
  vs::test::Screens s;
  auto& g = s.g;
  vs::Play& p = g->play;
  // A game that ended badly, every field of the new-game list away from its
  // start value, and a few fields that the list does not name.
  p.playerstartflag = 0;
  p.ms.x = 5, p.ms.y = 6;
  p.mapflag = 2;
  p.EN.count = 7, p.BL.count = 8, p.EBL.count = 9, p.CL.count = 10, p.SCL.count = 11, p.ITM.count = 12;
  p.fadeccnt = 40;
  p.score = 4321;
  p.misnum = 2;
  p.myshipnum = 0;
  p.numspwp = 0;
  p.crtblpower = 4;
  p.sbnum = 4;
  p.bo[0].life = 10;
  p.playerdieflag = 1, p.endflag = 1, p.spwpflag = 1, p.tcnt = 33;
  s.flow.stflag = 2;
  press(*g, vs::key::ENTER);
  vs::menu(*g, s.flow);
  EXPECT_EQ(s.flow.stflag, 3);
  EXPECT_EQ(g->video.dac_rate, 0);
  vs::test::expect_new_game_reset(p);
  // Not on the list: left as the last game left them.
  EXPECT_EQ(p.playerdieflag, 1);
  EXPECT_EQ(p.endflag, 1);
  EXPECT_EQ(p.spwpflag, 1);
  EXPECT_EQ(p.tcnt, 33);
}

TEST(FrontendMenu, EnterOnOtherLinesLeavesPaletteAndGameAlone) {
  for (int line = 1; line <= 5; ++line) {
    vs::test::Screens s;
    auto& g = s.g;
    s.flow.menuselect = line;
    g->play.score = 99;
    press(*g, vs::key::ENTER);
    vs::menu(*g, s.flow);
    EXPECT_EQ(s.flow.stflag, 3) << line;
    EXPECT_EQ(s.flow.menuselect, line);
    EXPECT_EQ(g->video.dac_rate, 100) << line;
    EXPECT_EQ(g->play.score, 99u) << line;
  }
}

TEST(FrontendMenu, EscAsksForThePromptBeforeTheHighlightIsDrawn) {
  vs::test::Screens s;
  auto& g = s.g;
  s.flow.stflag = 2;
  press(*g, vs::key::ESC);
  press(*g, vs::key::LEFT);
  EXPECT_EQ(vs::menu(*g, s.flow), vs::SCREEN_DONE);
  EXPECT_EQ(g->input.asci[vs::key::ESC], 0);
  EXPECT_EQ(g->input.asci[vs::key::LEFT], 1);
  EXPECT_EQ(px(*g, 320, 160), pic_color(1));  // line 0 in its normal picture
  for (int k = 0; k < 8; ++k) EXPECT_EQ(vs::test::count_color(g->gfx.temp[0], static_cast<uint8_t>(1 + k)), 0);
}

// ---- yesno -------------------------------------------------------------

TEST(FrontendPrompt, ButtonsAndCursorFollowTheChoice) {
  for (int yes : {0, 1}) {
    vs::test::Screens s;
    auto& g = s.g;
    g->gfx.temp[8].fill(5);
    s.front.yesnoflag = yes;
    s.flow.realt = 6;
    EXPECT_EQ(vs::yesno(*g, s.flow, s.front), 0);
    EXPECT_EQ(px(*g, 270, 240), pic_color(yes ? 18 : 19));
    EXPECT_EQ(px(*g, 380, 240), pic_color(yes ? 21 : 20));
    // grim[6] at 0.7: 3x3 pixels from (x - 2, 248).
    const int cx = yes ? 270 : 380, other = yes ? 380 : 270;
    EXPECT_EQ(px(*g, cx - 2, 248), 7);
    EXPECT_EQ(px(*g, cx, 250), 7);
    EXPECT_EQ(px(*g, cx + 1, 250), 5);
    EXPECT_EQ(px(*g, cx, 251), 5);
    EXPECT_EQ(px(*g, other, 249), 5);
    EXPECT_EQ(vs::test::count_color(g->gfx.temp[0], 7), 9);
  }
}

TEST(FrontendPrompt, KeysToggleConfirmOrLeaveAndTheFirstOneWins) {
  struct Case {
    int flag;
    std::vector<uint8_t> keys;
    int flag_after, ret, stflag;
  };
  using namespace vs::key;
  const Case cases[] = {
      {0, {LEFT}, 1, 0, 4},
      {1, {LEFT}, 0, 0, 4},
      {0, {RIGHT}, 1, 0, 4},
      {1, {RIGHT}, 0, 0, 4},
      {0, {LEFT, RIGHT}, 1, 0, 4},          // left forgot right
      {0, {LEFT, ENTER}, 1, 0, 4},          // left forgot Enter
      {1, {ENTER}, 1, vs::SCREEN_DONE, 4},  // yes: the program ends
      {0, {ENTER}, 0, 0, 2},                // no: back to the menu
      {1, {ENTER, ESC}, 1, vs::SCREEN_DONE, 4},
      {0, {ENTER, ESC}, 0, 0, 2},
      {1, {ESC}, 1, 0, 2},  // Esc keeps the choice
      {0, {SPACE}, 0, 0, 4},
  };
  for (const auto& c : cases) {
    vs::test::Screens s;
    auto& g = s.g;
    s.flow.stflag = 4;
    s.front.yesnoflag = c.flag;
    for (uint8_t k : c.keys) press(*g, k);
    const bool handled = !(c.keys.size() == 1 && c.keys[0] == SPACE);
    EXPECT_EQ(vs::yesno(*g, s.flow, s.front), c.ret);
    EXPECT_EQ(s.front.yesnoflag, c.flag_after);
    EXPECT_EQ(s.flow.stflag, c.stflag);
    EXPECT_EQ(pending(*g), handled ? 0 : 1);
  }
}

}  // namespace
