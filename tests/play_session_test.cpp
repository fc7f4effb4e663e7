// A whole headless stage through the shell: start a game from the menu,
// hold still through the scroll into the boss phase with a few Ctrl
// volleys, then Esc back to the menu. The same run is kept as the
// regression replay tests/replays/play_hold.replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data_dir.h"
#include "platform/input.h"
#include "shell/session.h"

namespace vs {
namespace {

// The schedule's non-empty slots that a 60 Hz stage reaches (0..128).
const std::map<int, int> reached_slots = {
    {3, 1},    {4, 39},   {7, 51},   {8, 40},   {10, 51},  {12, 42},  {13, 52},  {16, 43},  {17, 3},   {21, 50},
    {22, 2},   {23, 3},   {24, 4},   {25, 5},   {26, 6},   {27, 7},   {28, 8},   {29, 52},  {32, 8},   {33, 7},
    {34, 6},   {35, 5},   {36, 4},   {37, 3},   {38, 2},   {40, 2},   {41, 1},   {42, 3},   {43, 2},   {44, 1},
    {47, 8},   {48, 7},   {49, 9},   {50, 8},   {51, 7},   {53, 5},   {54, 4},   {55, 6},   {56, 5},   {57, 4},
    {60, 8},   {61, 7},   {62, 9},   {63, 8},   {64, 7},   {66, 5},   {67, 4},   {68, 6},   {69, 5},   {70, 4},
    {73, 2},   {74, 1},   {75, 3},   {76, 2},   {77, 1},   {80, 10},  {81, 11},  {82, 12},  {86, 2},   {87, 1},
    {88, 3},   {89, 2},   {90, 1},   {93, 5},   {94, 4},   {95, 6},   {96, 5},   {97, 4},   {100, 50}, {102, 13},
    {103, 14}, {104, 15}, {107, 51}, {108, 8},  {109, 7},  {110, 9},  {111, 8},  {112, 7},  {115, 5},  {116, 6},
    {117, 4},  {118, 5},  {119, 6},  {120, 17}, {121, 20}, {122, 23}, {123, 19}, {124, 18}, {125, 16}, {126, 24},
    {127, 22}, {128, 21},
};

constexpr int FIRST_PLAY = 4;    // Space, Space, Enter: play from frame 4
constexpr int LAST_STEP = 3843;  // 3840 scroll steps later
constexpr int ESC_FRAME = 3900;
const int ctrl_frames[] = {20, 40, 60};

void keys(Game& g, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) keyboard(g.input, b);
}

// During frame n the clock shows rt2 = (n - 2) / 30, and the map starts at
// rt2 0 in frame 4: slot s spawns in frame 30 s + 2.
int spawn_frame(int slot) { return 30 * slot + 2; }

TEST(PlaySession, HoldStillThroughTheStageThenEsc) {
  const std::string dir = test::fixture_data("play-hold");
  ASSERT_FALSE(dir.empty());
  Options o;
  o.headless = true;
  o.data = dir;
  Session s(o);
  ASSERT_EQ(s.startup(), 0);
  Game& g = s.game();
  const Play& p = g.play;

  std::map<int, int> spawn_at;  // frame -> kind
  for (const auto& [slot, kind] : reached_slots)
    if (spawn_frame(slot) >= FIRST_PLAY) spawn_at[spawn_frame(slot)] = kind;

  int prev_en = 0, prev_ebl = 0, spawns = 0;
  bool enemy_left = false, bullet_fired = false, bullet_removed = false;
  for (int n = 1; n <= ESC_FRAME + 3; ++n) {
    if (n <= 2) keys(g, {0x39, 0xb9});
    if (n == 3) keys(g, {0x1c, 0x9c});
    if (std::find(std::begin(ctrl_frames), std::end(ctrl_frames), n) != std::end(ctrl_frames)) keys(g, {0x1d});
    if (std::find(std::begin(ctrl_frames), std::end(ctrl_frames), n - 1) != std::end(ctrl_frames)) keys(g, {0x9d});
    if (n == ESC_FRAME) keys(g, {0x01, 0x81});
    ASSERT_TRUE(s.frame());
    ASSERT_EQ(s.frameno(), n);
    if (n < FIRST_PLAY) continue;

    if (n >= ESC_FRAME) {  // back in the menu, full brightness, music off
      EXPECT_EQ(s.flow().stflag, 2) << n;
      EXPECT_EQ(g.video.dac_rate, 100) << n;
      EXPECT_EQ(g.sound.sb.sb_mod_active.load(), 0) << n;
      continue;
    }
    ASSERT_EQ(s.flow().stflag, 3) << n;
    ASSERT_EQ(p.mapflag, n < LAST_STEP ? 1 : 2) << n;
    ASSERT_EQ(p.tcnt, std::min(n - 3, 3840)) << n;

    const auto due = spawn_at.find(n);
    if (due != spawn_at.end()) {
      ASSERT_GT(p.EN.count, 0) << n;
      EXPECT_EQ(p.EN[p.EN.count - 1].kind, due->second) << "frame " << n;
      ++spawns;
    } else {
      EXPECT_LE(p.EN.count, prev_en) << "an enemy off the schedule in frame " << n;
    }
    enemy_left |= p.EN.count < prev_en;
    bullet_fired |= p.EBL.count > prev_ebl;
    bullet_removed |= p.EBL.count < prev_ebl && p.spwpflag == 0;
    prev_en = p.EN.count;
    prev_ebl = p.EBL.count;

    if (std::find(std::begin(ctrl_frames), std::end(ctrl_frames), n) != std::end(ctrl_frames)) {
      EXPECT_GE(p.BL.count, 1) << "volley in frame " << n;
      const auto* cues = g.sound.cues.data();
      EXPECT_NE(std::find(cues, cues + g.sound.cuecount, 4), cues + g.sound.cuecount) << n;
    }
    if (n == 32) {
      EXPECT_EQ(p.BL.count, 0);  // the frame-20 volley has left the top (y < -20)
    }
  }
  EXPECT_EQ(spawns, static_cast<int>(spawn_at.size()));
  EXPECT_TRUE(enemy_left);
  EXPECT_TRUE(bullet_fired);
  EXPECT_TRUE(bullet_removed);
  s.shutdown();
}

bool cue_in_frame(const Game& g, int cue) {
  const auto* c = g.sound.cues.data();
  return std::find(c, c + g.sound.cuecount, cue) != c + g.sound.cuecount;
}

// Cue 4 with every volley, also for a gun kind that fires nothing; the
// music starts with play only while it is wanted, and Esc stops it.
TEST(PlaySession, VolleyCueAndMusic) {
  const std::string dir = test::fixture_data("play-cues");
  ASSERT_FALSE(dir.empty());
  Options o;
  o.headless = true;
  o.data = dir;
  Session s(o);
  ASSERT_EQ(s.startup(), 0);
  Game& g = s.game();
  const auto step = [&](std::initializer_list<uint8_t> bytes) {
    keys(g, bytes);
    return s.frame();
  };
  ASSERT_TRUE(step({0x39, 0xb9}));
  ASSERT_TRUE(step({0x39, 0xb9}));
  g.sound.musicflag = 0;  // as the sound screen leaves it
  ASSERT_TRUE(step({0x1c, 0x9c}));
  for (int f = 0; f < 5; ++f) ASSERT_TRUE(step({}));
  ASSERT_EQ(s.flow().stflag, 3);
  EXPECT_EQ(g.sound.sb.sb_mod_active.load(), 0);

  ASSERT_TRUE(step({0x1d, 0x9d}));
  EXPECT_TRUE(cue_in_frame(g, 4));
  EXPECT_EQ(g.play.BL.count, 1);
  g.play.crtblkind = 2;
  ASSERT_TRUE(step({0x1d, 0x9d}));
  EXPECT_TRUE(cue_in_frame(g, 4));
  EXPECT_EQ(g.play.BL.count, 1);  // only the earlier shot, moving up

  ASSERT_TRUE(step({0x01, 0x81}));  // Esc to the menu
  ASSERT_EQ(s.flow().stflag, 2);
  g.sound.musicflag = 1;
  ASSERT_TRUE(step({0x1c, 0x9c}));  // a new game
  ASSERT_TRUE(step({}));
  EXPECT_EQ(g.sound.sb.sb_mod_active.load(), 1);
  ASSERT_TRUE(step({0x01, 0x81}));
  EXPECT_EQ(g.sound.sb.sb_mod_active.load(), 0);
  s.shutdown();
}

}  // namespace
}  // namespace vs
