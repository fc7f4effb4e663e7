// The sound, control, high-score and demo screens on a fresh world: the
// sliders and marks where they belong, the held-key volume steps with their
// cue, the toggles and Esc.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "game/frame.h"
#include "platform/scancodes.h"
#include "shell/frontend.h"
#include "shell/settings.h"

namespace {

using vs::Game;

uint8_t px(const Game& g, int x, int y) { return g.gfx.temp[0][static_cast<size_t>(y * 640 + x)]; }
constexpr uint8_t pic_color(int n) { return static_cast<uint8_t>(200 + n); }  // the fixture's pics[n]
constexpr uint8_t BG = 5;                                                     // menu background

std::unique_ptr<Game> world() {
  auto g = vs::test::make_game();
  g->gfx.temp[8].fill(BG);
  // A silent effect in cue 4's slot, so the cue reaches the (uninstalled)
  // sound library and is counted.
  static vs::sb_sample effect;
  g->sound.smpl[4] = &effect;
  return g;
}

// Run one sound-screen frame with the keys of this frame; the cues that
// reached the sound library in it are returned.
int snd_frame(Game& g, vs::FrontEnd& fe, bool right = false, bool left = false) {
  g.sound.cuecount = 0;
  g.input.scan[vs::key::RIGHT] = right;
  g.input.scan[vs::key::LEFT] = left;
  g.gfx.temp[0].fill(0);
  vs::snd(g, fe);
  return g.sound.cuecount;
}

// The knob of a slider whose box starts at row top: the left column of the
// 5-pixel knob, or -1 when there is no knob.
int knob_x(const Game& g, int top) {
  for (int x = 420; x <= 535; ++x)
    if (px(g, x, top + 30) == 15) return x;
  return -1;
}

TEST(FrontendSound, SliderKnobsFollowTheVolumes) {
  struct Case {
    int volum, mod_volume, fx_knob, music_knob;
  };
  const Case cases[] = {
      {2, 15, 424, 424},  // quietest
      {32, 7, 484, 488},  // start values
      {54, 2, 528, 528},  // loudest
      {33, 14, 486, 432},
  };
  for (const auto& c : cases) {
    auto g = world();
    vs::FrontEnd fe;
    g->sound.leftvolum = g->sound.rightvolum = c.volum;
    g->sound.sb.sb_mod_volume = c.mod_volume;
    snd_frame(*g, fe);
    for (const auto& [top, x] : {std::pair{240, c.fx_knob}, std::pair{340, c.music_knob}}) {
      EXPECT_EQ(knob_x(*g, top), x) << top;
      for (int row : {top, top + 60}) {
        EXPECT_EQ(px(*g, x, row), 15);
        EXPECT_EQ(px(*g, x + 4, row), 15);
      }
      EXPECT_NE(px(*g, x + 5, top + 30), 15);
      // The black box inside its 4-pixel frame of colour 14, 420..535.
      EXPECT_EQ(px(*g, 420, top + 30), 14);
      EXPECT_EQ(px(*g, 423, top + 30), 14);
      EXPECT_EQ(px(*g, 535, top + 30), 14);
      EXPECT_EQ(px(*g, 533, top + 30), 14);
      // The loudest knob covers the frame's innermost column.
      EXPECT_EQ(px(*g, 532, top + 30), x + 4 >= 532 ? 15 : 14);
      EXPECT_EQ(px(*g, 536, top + 30), BG);
      EXPECT_EQ(px(*g, 420, top - 1), BG);
    }
  }
}

TEST(FrontendSound, LabelsMarksAndTheHighlightFrame) {
  for (int fx : {0, 1})
    for (int music : {0, 1})
      for (int line : {0, 1}) {
        auto g = world();
        vs::FrontEnd fe;
        g->sound.effectflag = fx;
        g->sound.musicflag = music;
        fe.soundmenustate = line;
        snd_frame(*g, fe);
        const std::string at = std::to_string(fx) + std::to_string(music) + std::to_string(line);
        EXPECT_EQ(px(*g, 320, 40), pic_color(6)) << at;  // the title, scaled 2
        EXPECT_EQ(px(*g, 70, 150), pic_color(30)) << at;
        EXPECT_EQ(px(*g, 120, 200), pic_color(fx ? 26 : 27)) << at;
        EXPECT_EQ(px(*g, 120, 300), pic_color(music ? 28 : 29)) << at;
        EXPECT_EQ(px(*g, 420, 200), pic_color(fx ? 22 : 25)) << at;
        EXPECT_EQ(px(*g, 420, 300), pic_color(music ? 22 : 25)) << at;
        EXPECT_EQ(knob_x(*g, 240) >= 0, fx == 1) << at;
        EXPECT_EQ(knob_x(*g, 340) >= 0, music == 1) << at;
        if (!fx) {
          EXPECT_EQ(px(*g, 420, 270), BG) << at;
        }
        EXPECT_EQ(px(*g, 100, 215), line == 0 ? 14 : BG) << at;
        EXPECT_EQ(px(*g, 400, 315), line == 1 ? 14 : BG) << at;
      }
}

TEST(FrontendSound, HoldingRightOnEffectsStopsAt54WithTheCueEveryFrame) {
  auto g = world();
  vs::FrontEnd fe;
  std::vector<int> volumes;
  for (int frame = 1; frame <= 30; ++frame) {
    g->input.asci[vs::key::RIGHT] = 1;  // the press latch is cleared while held
    ASSERT_EQ(snd_frame(*g, fe, true), 1) << frame;
    EXPECT_EQ(g->sound.cues[0], 4);
    EXPECT_EQ(g->input.asci[vs::key::RIGHT], 0);
    EXPECT_EQ(g->sound.leftvolum, g->sound.rightvolum);
    volumes.push_back(g->sound.leftvolum);
  }
  EXPECT_EQ(volumes[20], 53);
  EXPECT_EQ(volumes[21], 54);  // after 22 frames
  EXPECT_EQ(volumes[29], 54);
  EXPECT_EQ(knob_x(*g, 240), 528);
  EXPECT_EQ(g->sound.sb.sb_mod_volume, 7);
}

TEST(FrontendSound, HoldingLeftOnMusicStopsAt15Silently) {
  auto g = world();
  vs::FrontEnd fe;
  fe.soundmenustate = 1;
  std::vector<int> steps;
  for (int frame = 1; frame <= 12; ++frame) {
    EXPECT_EQ(snd_frame(*g, fe, false, true), 0) << frame;
    steps.push_back(g->sound.sb.sb_mod_volume);
  }
  EXPECT_EQ(steps[6], 14);
  EXPECT_EQ(steps[7], 15);  // after 8 frames
  EXPECT_EQ(steps[11], 15);
  EXPECT_EQ(knob_x(*g, 340), 424);
  EXPECT_EQ(g->sound.leftvolum, 32);
}

TEST(FrontendSound, VolumeEndsAndSilentSteps) {
  struct Case {
    int line, effectflag, volum, mod_volume;
    bool right, left;
    int volum_after, mod_after, cues;
  };
  const Case cases[] = {
      {0, 1, 2, 7, false, true, 2, 7, 1},  // at the bottom: the cue still sounds
      {0, 1, 3, 7, false, true, 2, 7, 1},   {0, 0, 32, 7, true, false, 33, 7, 0},  // effects off: volumes move silently
      {0, 1, 32, 7, true, true, 32, 7, 2},                                         // both held: up, down, two cues
      {1, 1, 32, 2, true, false, 32, 2, 0},                                        // music already loudest
      {1, 1, 32, 3, true, false, 32, 2, 0}, {1, 1, 32, 15, false, true, 32, 15, 0},
  };
  for (const auto& c : cases) {
    auto g = world();
    vs::FrontEnd fe;
    fe.soundmenustate = c.line;
    g->sound.effectflag = c.effectflag;
    g->sound.leftvolum = g->sound.rightvolum = c.volum;
    g->sound.sb.sb_mod_volume = c.mod_volume;
    EXPECT_EQ(snd_frame(*g, fe, c.right, c.left), c.cues);
    EXPECT_EQ(g->sound.leftvolum, c.volum_after);
    EXPECT_EQ(g->sound.rightvolum, c.volum_after);
    EXPECT_EQ(g->sound.sb.sb_mod_volume, c.mod_after);
  }
}

TEST(FrontendSound, SpaceTogglesTheHighlightedLineAndArrowsMoveIt) {
  struct Case {
    int line;
    uint8_t key;
    int effect_before, effect_after, music_after, line_after;
  };
  using namespace vs::key;
  const Case cases[] = {
      {0, SPACE, 1, 0, 1, 0}, {0, SPACE, 0, 1, 1, 0}, {0, SPACE, 5, 1, 1, 0}, {1, SPACE, 1, 1, 0, 1},
      {0, UP, 1, 1, 1, 1},    {1, UP, 1, 1, 1, 0},    {0, DOWN, 1, 1, 1, 1},  {1, DOWN, 1, 1, 1, 0},
  };
  for (const auto& c : cases) {
    auto g = world();
    vs::FrontEnd fe;
    fe.soundmenustate = c.line;
    g->sound.effectflag = c.effect_before;
    g->input.asci[c.key] = 1;
    g->input.asci[ENTER] = 1;  // not this screen's: stays latched
    EXPECT_EQ(vs::snd(*g, fe), 0);
    EXPECT_EQ(g->sound.effectflag, c.effect_after);
    EXPECT_EQ(g->sound.musicflag, c.music_after);
    EXPECT_EQ(fe.soundmenustate, c.line_after);
    EXPECT_EQ(g->input.asci[c.key], 0);
    EXPECT_EQ(g->input.asci[ENTER], 1);
  }
}

TEST(FrontendSound, OffMarkReplacesTheSliderFromTheNextFrame) {
  auto g = world();
  vs::FrontEnd fe;
  g->input.asci[vs::key::SPACE] = 1;
  snd_frame(*g, fe);
  EXPECT_EQ(g->sound.effectflag, 0);
  EXPECT_EQ(knob_x(*g, 240), 484);  // drawn before the key acted
  snd_frame(*g, fe);
  EXPECT_EQ(knob_x(*g, 240), -1);
  EXPECT_EQ(px(*g, 420, 200), pic_color(25));
}

TEST(FrontendControls, MarksShowTheDevicesFound) {
  for (int joy : {0, 1})
    for (int mouse : {0, 1}) {
      auto g = world();
      g->input.joystickflag = static_cast<uint8_t>(joy);
      g->input.mouseflag = static_cast<uint8_t>(mouse);
      EXPECT_EQ(vs::ctrl(*g), 0);
      EXPECT_EQ(px(*g, 320, 40), pic_color(8));
      EXPECT_EQ(px(*g, 170, 150), pic_color(32));
      EXPECT_EQ(px(*g, 170, 250), pic_color(joy ? 34 : 35));
      EXPECT_EQ(px(*g, 170, 350), pic_color(mouse ? 36 : 37));
      EXPECT_EQ(px(*g, 420, 150), pic_color(22));
      EXPECT_EQ(px(*g, 420, 250), joy ? pic_color(22) : BG);
      EXPECT_EQ(px(*g, 420, 350), mouse ? pic_color(22) : BG);
      EXPECT_EQ(vs::test::count_color(g->gfx.temp[0], pic_color(22)), 16 * (1 + joy + mouse));
    }
}

// Every settings screen: the title twice its size centred at (320, 40), and
// Esc forgets every press and asks for the menu; other keys do nothing.
TEST(FrontendSettings, TitlesAndEsc) {
  struct Case {
    int (*screen)(Game&, vs::FrontEnd&);
    int title;
  };
  const Case cases[] = {{vs::snd, 6},
                        {[](Game& g, vs::FrontEnd&) { return vs::ctrl(g); }, 8},
                        {[](Game& g, vs::FrontEnd&) { return vs::hiscore(g); }, 10},
                        {[](Game& g, vs::FrontEnd&) { return vs::demo(g); }, 12}};
  for (const auto& c : cases) {
    auto g = world();
    vs::FrontEnd fe;
    g->input.asci[vs::key::ENTER] = 1;
    EXPECT_EQ(c.screen(*g, fe), 0);
    EXPECT_EQ(g->input.asci[vs::key::ENTER], 1);
    // A 4x4 picture at 2.0: rows and columns 36..43.
    EXPECT_EQ(px(*g, 316, 36), pic_color(c.title));
    EXPECT_EQ(px(*g, 323, 43), pic_color(c.title));
    EXPECT_EQ(px(*g, 315, 40), BG);
    EXPECT_EQ(px(*g, 324, 40), BG);
    EXPECT_EQ(px(*g, 320, 44), BG);
    g->input.asci[vs::key::ESC] = 1;
    g->input.asci[vs::key::UP] = 1;
    EXPECT_EQ(c.screen(*g, fe), vs::SCREEN_DONE);
    for (uint8_t a : g->input.asci) EXPECT_EQ(a, 0);
  }
}

}  // namespace
