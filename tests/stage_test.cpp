// Whole games through the headless session.
//
// The game over: tests/replays/gameover_lives.replay (also run with its
// expected trace by tests/scripts/replays.sh) is checked here for the life
// cycle it must show.
//
// The whole stage: a scripted player flies the stage to its end, fights the
// boss until it is destroyed and waits for the map to start over. The ship
// is made invulnerable by the harness alone: before every frame it holds
// the ship in its fade-in state, in which nothing can hit it (the game's own
// paths are untouched). The run's trace on the free data pack is kept in
// tests/replays/stage_boss.trace; regenerate it on purpose with
//   VSHOOT_REGEN_TRACES=1 build/tests/vshoot_tests --gtest_filter='PlayStage.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data_dir.h"
#include "platform/scancodes.h"
#include "shell/session.h"
#include "shell/trace.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

using key::CTRL, key::ENTER, key::LEFT, key::RIGHT, key::SPACE;

Options headless(const std::string& dir) {
  Options o;
  o.headless = true;
  o.data = dir;
  return o;
}

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The free data pack, made by the build's mkdata; empty if it cannot be.
std::string data_pack(const std::string& tag) {
  const std::string dir = test::fresh_dir(tag);
  const std::string cmd = std::string(VSHOOT_BINARY_DIR) + "/mkdata " + dir + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0 ? dir : std::string();
}

// Keys as the keyboard controller would send them, held or tapped.
class Keys {
public:
  explicit Keys(Input& in) : in_(in) {}
  void tap(uint8_t k) {
    keyboard(in_, k);
    keyboard(in_, static_cast<uint8_t>(k | 0x80));
  }
  void hold(uint8_t k, bool down, bool grey = false) {
    if (held_[k] == down) return;
    if (grey) keyboard(in_, 0xe0);
    keyboard(in_, down ? k : static_cast<uint8_t>(k | 0x80));
    held_[k] = down;
  }
  void steer(int dir) {  // -1 left, 0 none, +1 right
    hold(LEFT, dir < 0, true);
    hold(RIGHT, dir > 0, true);
  }

private:
  Input& in_;
  bool held_[128]{};
};

// Test-only: keep the ship in the last step of its fade-in, where the
// collision checks leave it alone. The fade-in then ends every frame at
// full brightness without ever dropping its flag.
void keep_invulnerable(Play& p) {
  if (p.playerstartflag && p.fadeccnt >= 99) p.fadeccnt = 99;
}

// What the whole-stage run saw, frame numbers as the session counts them.
struct StageRun {
  long play_start = 0;     // first play frame
  long map_end = 0;        // the map has stopped: mapflag 2
  long boss_placed = 0;    // the first boss frame
  long boss_fighting = 0;  // the entry is over
  int boss_y_at_fight = 0;
  long destroyed = 0;      // bossdieflag set
  long map_cleared = 0;    // mapflag back to 0
  long map_restarted = 0;  // scrolling again
  uint32_t score_at_clear = 0, score_after_restart = 0;
  int ships_at_clear = 0, ships_after_restart = 0;
  int strikes = 0;
  int max_life_drop_at_strike = 0;
};

// The scripted player. Fire every frame; zigzag across the screen while
// the map scrolls; under the boss, stand at x 320, where every shot meets a
// wing or the body wherever the boss is, and strike three times; once the
// boss is destroyed, stop and wait for the map to start over.
StageRun run_stage(Session& s, long after_restart) {
  StageRun r;
  Game& g = s.game();
  Play& p = g.play;
  Keys keys(g.input);
  int zig = 1;
  long fight_frames = 0;
  for (long n = 1; n < 20000; ++n) {
    const bool playing = s.flow().stflag == 3;
    if (s.flow().stflag <= 1 && n % 4 == 2) keys.tap(SPACE);
    if (s.flow().stflag == 2 && r.play_start == 0) keys.tap(ENTER);
    if (playing) {
      keep_invulnerable(p);
      const bool fight = p.mapflag == 2 && p.bossdieflag == 0 && r.destroyed == 0;
      const bool firing = p.mapflag == 1 || fight;
      if (firing && r.destroyed == 0) keys.tap(CTRL);
      if (p.mapflag == 1 && r.destroyed == 0) {
        if (p.ms.x >= 600) zig = -1;
        if (p.ms.x <= 30) zig = 1;
        keys.steer(zig);
      } else if (fight) {
        keys.steer(p.ms.x < 320 ? 1 : p.ms.x > 320 ? -1 : 0);
      } else {
        keys.steer(0);
      }
      if (fight && p.bossflag == 2) ++fight_frames;
      keys.hold(key::A, fight && (fight_frames == 30 || fight_frames == 100 || fight_frames == 170));
    }
    const int life_before = p.bo[0].life;
    const int spwp_before = p.spwpflag;
    if (!s.frame()) break;
    if (p.spwpflag && !spwp_before && p.mapflag == 2) ++r.strikes;
    if (p.spwpflag && p.mapflag == 2 && p.bossflag == 2)
      r.max_life_drop_at_strike = std::max(r.max_life_drop_at_strike, life_before - p.bo[0].life);
    const long f = s.frameno();
    if (playing && r.play_start == 0) r.play_start = f;
    if (p.mapflag == 2 && r.map_end == 0) r.map_end = f;
    if (p.bossflag != 0 && r.boss_placed == 0) r.boss_placed = f;
    if (p.bossflag == 2 && r.boss_fighting == 0) {
      r.boss_fighting = f;
      r.boss_y_at_fight = p.bo[0].y;
    }
    if (p.bossdieflag && r.destroyed == 0) r.destroyed = f;
    if (r.destroyed && p.mapflag == 0 && r.map_cleared == 0) {
      r.map_cleared = f;
      r.score_at_clear = p.score;
      r.ships_at_clear = p.myshipnum;
    }
    if (r.map_cleared && p.mapflag == 1 && r.map_restarted == 0) r.map_restarted = f;
    if (r.map_restarted && f == r.map_restarted + after_restart) {
      r.score_after_restart = p.score;
      r.ships_after_restart = p.myshipnum;
      break;
    }
  }
  return r;
}

TEST(PlayStage, BossDestroyedThenTheMapStartsOverWithTheScoreKept) {
  const std::string dir = test::fixture_data("stage");
  ASSERT_FALSE(dir.empty());
  Session s(headless(dir));
  ASSERT_EQ(s.startup(), 0);
  const StageRun r = run_stage(s, 120);
  const Play& p = s.game().play;
  s.shutdown();

  ASSERT_GT(r.play_start, 0);
  // The map scrolls for 3840 frames from the first play frame on; the boss
  // comes in the frame in which it stops.
  EXPECT_EQ(r.map_end, r.play_start + 3839);
  EXPECT_EQ(r.boss_placed, r.map_end);
  EXPECT_EQ(r.boss_fighting, r.boss_placed + 25);  // 26 entry frames
  EXPECT_EQ(r.boss_y_at_fight, 108);
  EXPECT_EQ(r.strikes, 3);
  EXPECT_GE(r.max_life_drop_at_strike, 5);
  ASSERT_GT(r.destroyed, r.boss_fighting);
  // The ending count: the 1001st frame from the destruction clears the map.
  EXPECT_EQ(r.map_cleared, r.destroyed + 1000);
  EXPECT_EQ(r.map_restarted, r.map_cleared + 1);
  EXPECT_GT(r.score_at_clear, 5400u);  // the boss alone: 10 a hit
  // Kept, not reset; the support ships and missiles fire on by themselves.
  EXPECT_GE(r.score_after_restart, r.score_at_clear);
  EXPECT_EQ(r.ships_after_restart, 3);
  EXPECT_EQ(p.mapflag, 1);
  EXPECT_EQ(p.bossdieflag, 0);
  EXPECT_EQ(p.endflag, 0);
  EXPECT_EQ(p.tcnt, 121);    // the restart frame scrolls too
  EXPECT_EQ(p.bossflag, 2);  // the boss keeps its state for the next round
}

TEST(PlayStage, BossRunMatchesItsExpectedTrace) {
  const fs::path expected = fs::path(VSHOOT_SOURCE_DIR) / "tests/replays/stage_boss.trace";
  const bool regen = std::getenv("VSHOOT_REGEN_TRACES") != nullptr;
  ASSERT_TRUE(regen || fs::exists(expected))
      << expected << " is missing: make it with scripts/regen-replays.sh stage_boss";
  const std::string dir = data_pack("stagepack");
  ASSERT_FALSE(dir.empty()) << "mkdata could not write the free data pack";
  Options o = headless(dir);
  o.trace = dir + "/stage_boss.trace";
  {
    Session s(o);
    ASSERT_EQ(s.startup(), 0);
    run_stage(s, 120);
    s.shutdown();
  }
  if (regen) {
    fs::copy_file(o.trace, expected, fs::copy_options::overwrite_existing);
    return;
  }
  const std::string want = read_text(expected), got = read_text(o.trace);
  if (want == got) return;
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (long line = 1;; ++line) {
    const bool ma = static_cast<bool>(std::getline(a, la)), mb = static_cast<bool>(std::getline(b, lb));
    if (!ma && !mb) break;
    if (la != lb || ma != mb) {
      ADD_FAILURE() << "trace differs from frame " << line << " on\n  expected: " << la << "\n  got:      " << lb;
      return;
    }
  }
}

// The game-over replay: three deaths, each with its fade-out and respawn
// fade-in, the fourth hit with no spare ship, the game-over picture under
// its own palette, and Space back to the menu.
TEST(PlayStage, GameOverReplayShowsTheWholeLifeCycle) {
  const std::string dir = test::fixture_data("gameover");
  ASSERT_FALSE(dir.empty());
  Options o = headless(dir);
  o.replay = std::string(VSHOOT_SOURCE_DIR) + "/tests/replays/gameover_lives.replay";
  o.frames = 1320;
  o.trace = dir + "/gameover.trace";
  Session s(o);
  ASSERT_EQ(s.startup(), 0);
  Game& g = s.game();
  const Play& p = g.play;
  uint8_t standard[768];
  std::copy(std::begin(g.video.pallet), std::end(g.video.pallet), standard);

  int respawns = 0, deaths = 0, prev_die = 0, prev_stflag = 0;
  long gameover_at = 0, picture_full_at = 0, menu_at = 0, respawn_at = 0;
  bool picture_palette = false, fadein_after_last = false;
  while (s.frame()) {
    const long f = s.frameno();
    if (p.playerdieflag && !prev_die) ++deaths;
    if (!p.playerdieflag && prev_die) {
      ++respawns;
      respawn_at = f;
      EXPECT_EQ(p.fadeccnt, 1) << "the respawn frame takes the first fade-in step";
      EXPECT_EQ(p.numspwp, 3);
      EXPECT_EQ(p.spwpflag, 1);
    }
    if (p.endflag && gameover_at == 0) {
      gameover_at = f;
      picture_palette = !std::equal(std::begin(standard), std::end(standard), g.video.pallet);
    }
    if (gameover_at && respawn_at > gameover_at && p.playerstartflag) fadein_after_last = true;
    if (gameover_at && p.endflag && !p.playerstartflag && !p.playerdieflag && picture_full_at == 0) {
      picture_full_at = f;
      EXPECT_EQ(g.video.dac_rate, 100);
    }
    if (prev_stflag == 3 && s.flow().stflag == 2) menu_at = f;
    prev_die = p.playerdieflag;
    prev_stflag = s.flow().stflag;
  }
  char picture[17];
  std::snprintf(picture, sizeof picture, "%016llx",
                static_cast<unsigned long long>(fnv1a64(g.gfx.temp[7].data(), SCREEN_BYTES)));
  s.shutdown();
  // The presented frames from the picture's full brightness on are the
  // game-over picture alone, until Space.
  std::istringstream trace(read_text(o.trace));
  std::string line;
  for (long f = 1; std::getline(trace, line); ++f) {
    if (f < picture_full_at || f >= menu_at) continue;
    EXPECT_NE(line.find(std::string("\"frame_hash\":\"") + picture + "\""), std::string::npos) << "frame " << f;
  }
  EXPECT_EQ(deaths, 4);
  EXPECT_EQ(respawns, 4);  // the fourth respawn is the game over's
  ASSERT_GT(gameover_at, 0);
  EXPECT_TRUE(picture_palette) << "the fatal hit loads the game-over palette";
  EXPECT_TRUE(fadein_after_last);
  EXPECT_EQ(respawn_at, gameover_at + 51);
  EXPECT_EQ(picture_full_at, respawn_at + 100);
  EXPECT_EQ(menu_at, 1300);
  EXPECT_EQ(p.endflag, 0);
  EXPECT_EQ(p.crtblpower, 1);
  EXPECT_TRUE(std::equal(std::begin(standard), std::end(standard), g.video.pallet));
}

}  // namespace
}  // namespace vs
