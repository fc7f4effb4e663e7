// Soak: whole headless sessions driven by random keyboard-controller bytes
// from a fixed-seed generator, biased so that the player actually gets from
// the logo into the menu and into play, fires, moves, launches the special
// weapon, leaves to the menu, visits the settings screens and moves their
// sliders, and now and then confirms the quit prompt, which ends the session
// (a new one starts). Every frame must return and leave the game's state
// inside its ranges: every table count within its capacity, the screen
// state, the menu line, the volumes, the fades.
//
// Keep-alive runs hold the ship in its fade-in state (test-only, as the
// whole-stage test does), so the map's end, the boss, the ending count and
// stage restarts are reached; then they let the ship die under the boss and
// wait in the game over while the boss fills the bullet table.
//
// Longer runs, e.g. in a build with the sanitizers:
//   VSHOOT_SOAK_SCALE=20 VSHOOT_SOAK_SEEDS=8 build-asan/tests/vshoot_tests --gtest_filter='Soak.*'
// scales every run's frames and adds seeds 1..N to each run's own.
// A failure names the seed and frame, and writes the session's keys as a
// replay (it replays exactly with vshoot --headless when the run used
// neither the keep-alive nor the joystick).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data_dir.h"
#include "platform/joystick.h"
#include "platform/mouse.h"
#include "shell/session.h"
#include "soak_player.h"

namespace vs {
namespace {

using test::Player;
using test::RandomJoystick;
using test::Rng;
using test::StillMouse;

// ---------------------------------------------------------------------------
// The ranges the game's state stays in, whatever the player does. Returns
// what is out of range, or "".
template <class T, int N>
bool count_ok(const Table<T, N>& t) {
  return t.count >= 0 && t.count <= N;
}

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

std::string broken_invariant(const Game& g, const Flow& f, const FrontEnd& fe) {
  const Play& p = g.play;
  const Sound& s = g.sound;
  struct Check {
    bool ok;
    const char* what;
  };
  const Check checks[] = {
      {within(f.stflag, 0, 4), "stflag in 0..4"},
      {within(f.menuselect, 0, 5), "menuselect in 0..5"},
      {within(f.stcnt, 0, 1122), "stcnt in 0..1122"},
      {within(fe.fadecnt, 0, 100), "fadecnt in 0..100"},
      {within(fe.yesnoflag, 0, 1), "yesnoflag in 0..1"},
      {within(fe.soundmenustate, 0, 1), "soundmenustate in 0..1"},
      {within(s.effectflag, 0, 1) && within(s.musicflag, 0, 1), "effectflag, musicflag in 0..1"},
      {s.leftvolum == s.rightvolum && within(s.leftvolum, 2, 54), "effect volumes equal, in 2..54"},
      {within(s.sb.sb_mod_volume, 2, 15), "sb_mod_volume in 2..15"},
      {within(s.cuecount, 0, static_cast<int>(s.cues.size())), "cuecount within the cue list"},
      {within(g.video.dac_rate, 0, 100), "dac_rate in 0..100"},
      {std::all_of(std::begin(g.video.dac), std::end(g.video.dac), [](uint8_t v) { return v <= 63; }),
       "DAC levels in 0..63"},
      {g.gfx.temp.allocated(), "frame buffers allocated"},
      {count_ok(p.BL), "BL count within capacity"},
      {count_ok(p.EN), "EN count within capacity"},
      {count_ok(p.EBL), "EBL count within capacity"},
      {count_ok(p.ITM), "ITM count within capacity"},
      {count_ok(p.CL), "CL count within capacity"},
      {count_ok(p.SCL), "SCL count within capacity"},
      {within(p.myshipnum, 0, 3), "myshipnum in 0..3"},
      {within(p.numspwp, 0, 3), "numspwp in 0..3"},
      {within(p.crtblpower, 1, 8), "crtblpower in 1..8"},
      {within(p.misnum, 0, 4) && within(p.sbnum, 0, 4), "misnum, sbnum in 0..4"},
      {within(p.mapflag, 0, 2) && within(p.bossflag, 0, 2), "mapflag, bossflag in 0..2"},
      {within(p.tcnt, 0, 3840), "tcnt in 0..3840"},
      {within(p.fadeccnt, 0, 100), "fadeccnt in 0..100"},
      {within(p.playerdieflag, 0, 1) && within(p.playerstartflag, 0, 1) && within(p.endflag, 0, 1) &&
           within(p.bossdieflag, 0, 1) && within(p.spwpflag, 0, 1),
       "play flags in 0..1"},
      {within(p.spwpcnt, 0, 40), "spwpcnt in 0..40"},
      {within(p.elogoflag, 0, 10) && within(p.elogocnt, 0, 99), "ending count in range"},
  };
  for (const Check& c : checks)
    if (!c.ok) return c.what;
  for (int i = 0; i < p.BL.count; ++i)
    if (p.BL[i].kind != 1 && p.BL[i].kind != 5 && p.BL[i].kind != 9) return "shot of an unknown kind";
  for (int i = 0; i < p.EN.count; ++i)
    if (!within(p.EN[i].kind, 1, 54)) return "enemy of an unknown kind";
  for (int i = 0; i < p.ITM.count; ++i)
    if (!within(p.ITM[i].kind, 1, 4)) return "item of an unknown kind";
  for (int i = 0; i < p.CL.count; ++i)
    if (!within(p.CL[i].snapshot, 0, 8)) return "explosion past its last frame";
  for (int i = 0; i < p.SCL.count; ++i)
    if (!within(p.SCL[i].snapshot, 0, 4)) return "spark past its last frame";
  return "";
}

// ---------------------------------------------------------------------------
struct SoakRun {
  uint64_t seed = 1;
  long frames = 1000;
  bool keep_alive = false;
  bool joystick = false;  // half the sessions have a joystick and a mouse
  bool stuff = false;     // now and then fill a table to capacity (test-only)
  bool trace = false;     // a third of the sessions write a trace
};

struct SoakStats {
  long frames = 0;
  int sessions = 0;
  int quits_confirmed = 0;  // sessions ended on the quit prompt's yes
  int games = 0;
  long play_frames = 0, sound_frames = 0, info_frames = 0, prompt_frames = 0;
  int volume_moves = 0;
  int strikes = 0;
  int gameovers = 0;
  int boss_fights = 0;
  int bosses_destroyed = 0;
  int stage_restarts = 0;
  long gameover_full_bullets = 0;  // game-over frames with all 400 enemy bullets in use
  int max_BL = 0, max_EN = 0, max_EBL = 0, max_ITM = 0, max_CL = 0, max_SCL = 0;
  int max_power = 0, max_sbnum = 0, max_misnum = 0;
  std::string failure;
};

// Test-only: the ship stays in the last step of its fade-in, where nothing
// can hit it (the game's own paths are untouched).
void keep_invulnerable(Play& p) {
  if (p.playerstartflag && p.fadeccnt >= 99) p.fadeccnt = 99;
}

std::string write_replay(const std::string& dir, uint64_t seed, int session,
                         const std::vector<std::pair<long, std::vector<uint8_t>>>& log) {
  const std::string path = dir + "/soak-" + std::to_string(seed) + "-" + std::to_string(session) + ".replay";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return "(replay not written)";
  for (const auto& [frame, bytes] : log) {
    std::fprintf(f, "%ld", frame);
    for (uint8_t b : bytes) std::fprintf(f, " %02x", b);
    std::fprintf(f, "\n");
  }
  std::fclose(f);
  return path;
}

class Soak {
public:
  Soak(const std::string& dir, const SoakRun& run) : dir_(dir), run_(run), rng_(run.seed) {}

  SoakStats go() {
    while (st_.frames < run_.frames && st_.failure.empty()) session();
    return st_;
  }

private:
  void session() {
    Options o;
    o.headless = true;
    o.data = dir_;
    if (run_.trace && rng_.one_in(3)) o.trace = dir_ + "/soak.trace";
    RandomJoystick joy(rng_);
    StillMouse mouse;
    Session s(o);
    if (s.startup() != 0) {
      st_.failure = "start-up failed";
      return;
    }
    ++st_.sessions;
    Game& g = s.game();
    if (run_.joystick && rng_.percent(50)) {  // as start-up finds them on a machine that has them
      g.dev.joy = &joy;
      g.input.joystickflag = static_cast<uint8_t>(checkjoystick(g.dev));
      g.dev.mouse = &mouse;
      g.input.mouseflag = static_cast<uint8_t>(init_mouse(g.dev));
    }
    Player player(rng_, run_.keep_alive);
    std::vector<std::pair<long, std::vector<uint8_t>>> log;
    std::vector<uint8_t> bytes;
    bool running = true;
    while (running && st_.frames < run_.frames) {
      bytes.clear();
      before_frame(g, s.flow(), player);
      player.bytes_for(g, s.flow(), s.front(), bytes);
      for (uint8_t b : bytes) keyboard(g.input, b);
      if (!bytes.empty()) log.emplace_back(s.frameno() + 1, bytes);
      joy.move();
      const Snapshot before = snapshot(g, s.flow());
      running = s.frame();
      ++st_.frames;
      after_frame(g, s.flow(), before, running);
      if (const std::string why = broken_invariant(g, s.flow(), s.front()); !why.empty()) {
        st_.failure = "seed " + std::to_string(run_.seed) + ", session " + std::to_string(st_.sessions) + ", frame " +
                      std::to_string(s.frameno()) + ": " + why + "; keys in " +
                      write_replay(dir_, run_.seed, st_.sessions, log);
        break;
      }
    }
    s.shutdown();
  }

  // The keep-alive's plan for one game: through the map and the boss, a
  // few stage restarts, then death at the end of the map and a long game
  // over while the boss fills the bullet table.
  void before_frame(Game& g, const Flow& f, Player& player) {
    Play& p = g.play;
    const bool playing = f.stflag == 3 && f.menuselect == 0;
    if (playing && run_.stuff && rng_.one_in(150)) {
      stuff(p);
      note_counts(p);
    }
    if (!playing || !run_.keep_alive) {
      player.may_leave_play = player.may_dismiss_gameover = true;
      player.gave_up = false;
      return;
    }
    // Let go near the map's end: the game over comes late in the map or in
    // the fight, and the boss arrives or stays while the picture waits.
    if (protect_ && p.mapflag == 1 && p.tcnt > 3200 && p.bossdieflag == 0 && restarts_in_game_ >= wanted_restarts_) {
      protect_ = false;
      ++released_games_;
    }
    if (protect_) keep_invulnerable(p);
    if (rng_.one_in(250)) drop_item(p);
    // The game over is dismissed once the table has been full for a while
    // (or after long enough); before that, Esc only in the middle of the
    // ending, which hands the ending on to the next game.
    player.may_dismiss_gameover = full_frames_ > 200 || waited_frames_ > 5000;
    player.gave_up = !protect_;
    player.may_leave_play = (p.bossdieflag && p.elogoflag == 5) || (p.endflag && player.may_dismiss_gameover);
  }

  // Test-only: an item as a destroyed carrier drops it (kind 1 gun grade,
  // 2 support ship, 3 missile pair, 4 nothing), so the kept-alive ship
  // also flies with full power and meets the branches past the maximum.
  void drop_item(Play& p) {
    const int kind = 1 + rng_.below(4);
    p.ITM.append({20 + rng_.below(600), 20 + rng_.below(440), kind, kind, kind, 0, 0});
  }

  // Test-only: one table filled to capacity with copies of its own live
  // records, so every module meets a full table.
  template <class T, int N>
  bool fill(Table<T, N>& t) {
    const int live = t.count;
    if (live == 0 || t.full()) return false;
    while (!t.full()) t.append(t[rng_.below(live)]);
    return true;
  }
  void stuff(Play& p) {
    for (int tries = 0; tries < 12; ++tries) {
      switch (rng_.below(6)) {
        case 0:
          if (fill(p.BL)) return;
          break;
        case 1:
          if (fill(p.EN)) return;
          break;
        case 2:
          if (fill(p.EBL)) return;
          break;
        case 3:
          if (fill(p.ITM)) return;
          break;
        case 4:
          if (fill(p.CL)) return;
          break;
        default:
          if (fill(p.SCL)) return;
          break;
      }
    }
  }

  struct Snapshot {
    int stflag, menuselect, bossdieflag, mapflag, bossflag, endflag, volume, modvol, spwpflag;
  };
  static Snapshot snapshot(const Game& g, const Flow& f) {
    const Play& p = g.play;
    return {f.stflag,   f.menuselect, p.bossdieflag,     p.mapflag,
            p.bossflag, p.endflag,    g.sound.leftvolum, g.sound.sb.sb_mod_volume,
            p.spwpflag};
  }

  void new_game() {
    ++st_.games;
    protect_ = true;
    // Die at the first boss, after one restart, after two, and again.
    wanted_restarts_ = released_games_ % 3;
    restarts_in_game_ = 0;
    full_frames_ = 0;
    waited_frames_ = 0;
  }

  void after_frame(const Game& g, const Flow& f, const Snapshot& b, bool running) {
    const Play& p = g.play;
    if (!running && b.stflag == 4) ++st_.quits_confirmed;
    if (b.stflag == 2 && f.stflag == 3 && f.menuselect == 0) new_game();
    if (b.stflag != 3) {
      if (b.stflag == 4) ++st_.prompt_frames;
      return;
    }
    if (b.menuselect == 1) {
      ++st_.sound_frames;
      if (g.sound.leftvolum != b.volume || g.sound.sb.sb_mod_volume != b.modvol) ++st_.volume_moves;
    } else if (b.menuselect != 0) {
      ++st_.info_frames;
    }
    if (b.menuselect != 0) return;
    ++st_.play_frames;
    if (p.spwpflag && !b.spwpflag) ++st_.strikes;
    if (p.endflag && !b.endflag) ++st_.gameovers;
    if (p.bossflag == 2 && b.bossflag != 2) ++st_.boss_fights;
    if (p.mapflag == 2 && b.mapflag == 1 && p.bossflag == 2) ++st_.boss_fights;  // a later round
    if (p.bossdieflag && !b.bossdieflag) ++st_.bosses_destroyed;
    if (b.bossdieflag && !p.bossdieflag) {  // only the ending count clears it
      ++st_.stage_restarts;
      ++restarts_in_game_;
    }
    if (p.endflag) {
      ++waited_frames_;
      if (p.EBL.full()) {
        ++full_frames_;
        if (p.mapflag == 2) ++st_.gameover_full_bullets;
      }
    }
    note_counts(p);
  }

  void note_counts(const Play& p) {
    st_.max_BL = std::max(st_.max_BL, p.BL.count);
    st_.max_EN = std::max(st_.max_EN, p.EN.count);
    st_.max_EBL = std::max(st_.max_EBL, p.EBL.count);
    st_.max_ITM = std::max(st_.max_ITM, p.ITM.count);
    st_.max_CL = std::max(st_.max_CL, p.CL.count);
    st_.max_SCL = std::max(st_.max_SCL, p.SCL.count);
    st_.max_power = std::max(st_.max_power, p.crtblpower);
    st_.max_sbnum = std::max(st_.max_sbnum, p.sbnum);
    st_.max_misnum = std::max(st_.max_misnum, p.misnum);
  }

  const std::string dir_;
  const SoakRun run_;
  Rng rng_;
  SoakStats st_;
  bool protect_ = true;
  int wanted_restarts_ = 0, restarts_in_game_ = 0, released_games_ = 0;
  long full_frames_ = 0, waited_frames_ = 0;
};

// ---------------------------------------------------------------------------
long env_long(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtol(v, nullptr, 10) : fallback;
}

// The run's own seeds, and with VSHOOT_SOAK_SEEDS=N also 1000 + 1..N.
std::vector<uint64_t> seeds(std::initializer_list<uint64_t> own) {
  std::vector<uint64_t> out(own);
  for (long k = 1; k <= env_long("VSHOOT_SOAK_SEEDS", 0); ++k) out.push_back(1000 + static_cast<uint64_t>(k));
  return out;
}

long frames(long n) { return n * std::max(1L, env_long("VSHOOT_SOAK_SCALE", 1)); }

std::string data_pack() {
  static const std::string dir = [] {
    const std::string d = test::fresh_dir("soak-pack");
    const std::string cmd = std::string(VSHOOT_BINARY_DIR) + "/mkdata " + d + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 ? d : std::string();
  }();
  return dir;
}

SoakStats soak(const std::string& dir, SoakRun run) {
  SoakStats st = Soak(dir, run).go();
  std::printf(
      "soak seed %llu: %ld frames, %d sessions (%d quit), %d games, play %ld, sound %ld (%d moves), "
      "info %ld, prompt %ld, strikes %d, game overs %d, boss fights %d, destroyed %d, restarts %d, "
      "full-table game-over frames %ld; max BL %d EN %d EBL %d ITM %d CL %d SCL %d, "
      "gun %d, support %d, missiles %d\n",
      static_cast<unsigned long long>(run.seed), st.frames, st.sessions, st.quits_confirmed, st.games, st.play_frames,
      st.sound_frames, st.volume_moves, st.info_frames, st.prompt_frames, st.strikes, st.gameovers, st.boss_fights,
      st.bosses_destroyed, st.stage_restarts, st.gameover_full_bullets, st.max_BL, st.max_EN, st.max_EBL, st.max_ITM,
      st.max_CL, st.max_SCL, st.max_power, st.max_sbnum, st.max_misnum);
  return st;
}

TEST(Soak, RandomKeysThroughEveryScreen) {
  const std::string dir = data_pack();
  ASSERT_FALSE(dir.empty()) << "mkdata could not write the free data pack";
  SoakStats all;
  for (uint64_t seed : seeds({1, 2, 3})) {
    const SoakStats st = soak(dir, {.seed = seed, .frames = frames(4000)});
    ASSERT_EQ(st.failure, "");
    all.quits_confirmed += st.quits_confirmed;
    all.games += st.games;
    all.sound_frames += st.sound_frames;
    all.volume_moves += st.volume_moves;
    all.info_frames += st.info_frames;
    all.strikes += st.strikes;
    all.gameovers += st.gameovers;
  }
  // The bias has to reach what the soak is for.
  EXPECT_GT(all.quits_confirmed, 0);  // and a new session after it
  EXPECT_GT(all.games, 5);
  EXPECT_GT(all.volume_moves, 20);
  EXPECT_GT(all.info_frames, 0);
  EXPECT_GT(all.strikes, 3);
  EXPECT_GT(all.gameovers, 0);
}

TEST(Soak, JoystickAndKeysTogether) {
  const std::string dir = data_pack();
  ASSERT_FALSE(dir.empty());
  for (uint64_t seed : seeds({7})) {
    const SoakStats st = soak(dir, {.seed = seed, .frames = frames(3000), .joystick = true, .trace = true});
    ASSERT_EQ(st.failure, "");
    EXPECT_GT(st.play_frames, 1000);
  }
}

TEST(Soak, KeptAliveThroughBossEndingRestartsAndAFullBulletTable) {
  const std::string dir = data_pack();
  ASSERT_FALSE(dir.empty());
  for (uint64_t seed : seeds({11})) {
    const SoakStats st = soak(dir, {.seed = seed, .frames = frames(20000), .keep_alive = true, .joystick = true});
    ASSERT_EQ(st.failure, "");
    EXPECT_GT(st.boss_fights, 0);
    EXPECT_GT(st.bosses_destroyed, 0);
    EXPECT_GT(st.stage_restarts, 0);
    EXPECT_GT(st.gameover_full_bullets, 0) << "the boss never filled the bullet table during a game over";
  }
}

// Every table full now and then, with copies of its own records: the
// modules that add drop what does not fit, and the loops that remove keep
// within the live records.
TEST(Soak, FullTables) {
  const std::string dir = data_pack();
  ASSERT_FALSE(dir.empty());
  for (uint64_t seed : seeds({13})) {
    const SoakStats st = soak(dir, {.seed = seed, .frames = frames(8000), .keep_alive = true, .stuff = true});
    ASSERT_EQ(st.failure, "");
    EXPECT_EQ(st.max_BL, 200);
    EXPECT_EQ(st.max_EBL, 400);
    EXPECT_EQ(st.max_SCL, 300);
  }
}

// The minimal data set: other sprite sizes, a one-pattern module; kept
// alive into the boss fight.
TEST(Soak, FixtureData) {
  const std::string dir = test::fixture_data("soak-fixture");
  ASSERT_FALSE(dir.empty());
  for (uint64_t seed : seeds({5})) {
    const SoakStats st = soak(dir, {.seed = seed, .frames = frames(8000), .keep_alive = true, .joystick = true});
    ASSERT_EQ(st.failure, "");
    EXPECT_GT(st.boss_fights, 0);
  }
}

}  // namespace
}  // namespace vs
