// Whole frames through the game's own Session on the free data pack, each
// reported with its floor: the bytes the frame must move at memory speed
// (the map picture copied in, the picture presented, the buffer cleared),
// and for sprite-heavy scenes also its sprite pixels copied as spans.
// Counters: "floor_us" and "x_floor", the frame's time over its floor.
//
// Scenes come from recorded runs (tests/replays) or from the game's state
// set up as a player would meet it, never from hand-made sprites.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/input.h"
#include "platform/scancodes.h"
#include "render/buffers.h"
#include "render/sprites.h"
#include "bench/full_tables.h"
#include "shell/session.h"
#include "shell/trace.h"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

// ---------------------------------------------------------------------------
// Counting the sprite pixels a frame draws, through the blitters' probe;
// counting is off while frames are timed.
bool g_count_pixels = false;
long long g_sprite_pixels = 0;

long long clipped_area(long long x, long long y, long long w, long long h) {
  const long long x0 = std::max(0LL, x), y0 = std::max(0LL, y);
  const long long x1 = std::min<long long>(vs::SCREEN_W, x + w), y1 = std::min<long long>(vs::SCREEN_H, y + h);
  return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0;
}

void count_sprite(long long x, long long y, long long w, long long h) {
  if (g_count_pixels) g_sprite_pixels += clipped_area(x, y, w, h);
}
const bool probe_set = (vs::set_blit_probe(count_sprite), true);

// ---------------------------------------------------------------------------
// The free data pack, written once per run by the build's mkdata into a
// folder of its own, removed when the benchmarks end.
struct PackDir {
  std::string dir;
  PackDir() {
    const fs::path d = fs::temp_directory_path() / ("vshoot-bench-pack-" + std::to_string(getpid()));
    fs::create_directories(d);
    const std::string cmd = std::string(VSHOOT_BINARY_DIR) + "/mkdata " + d.string() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) dir = d.string();
    made = d;
  }
  ~PackDir() {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  }
  fs::path made;
};

const std::string& pack() {
  static const PackDir d;
  return d.dir;
}

// A replay of tests/replays, cut to the events before frame `until` (0: all).
std::string replay_file(const std::string& name, long until) {
  std::ifstream in(std::string(VSHOOT_SOURCE_DIR) + "/tests/replays/" + name + ".replay");
  const fs::path out = fs::path(pack()) / (name + "-" + std::to_string(until) + ".replay");
  std::ofstream o(out);
  std::string line;
  while (std::getline(in, line)) {
    const long frame = std::atol(line.c_str());
    if (frame > 0 && until > 0 && frame >= until) continue;
    o << line << '\n';
  }
  return out.string();
}

std::unique_ptr<vs::Session> session(const std::string& replay, const std::string& trace = {}) {
  vs::Options o;
  o.headless = true;
  o.data = pack();
  o.replay = replay;
  o.trace = trace;
  auto s = std::make_unique<vs::Session>(o);
  if (pack().empty()) return nullptr;
  // Headless start-up writes its conversion lines on standard output,
  // where the benchmark's own report goes.
  std::fflush(stdout);
  const int saved = dup(1);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  const int status = s->startup();
  std::fflush(stdout);
  dup2(saved, 1);
  close(null);
  close(saved);
  if (status != 0) return nullptr;
  return s;
}

template <typename Prepare>
void run_to(vs::Session& s, long frame, Prepare prepare) {
  while (s.frameno() < frame) {
    prepare(s);
    if (!s.frame()) return;
  }
}

// ---------------------------------------------------------------------------
// The floor: the block passes of a frame and, optionally, a number of
// sprite pixels copied as spans of 32 bytes (a typical sprite row) from a
// sprite sheet that stays in the cache.
struct Floor {
  std::unique_ptr<vs::Buffer> map = std::make_unique<vs::Buffer>();
  std::unique_ptr<vs::Buffer> back = std::make_unique<vs::Buffer>();
  std::unique_ptr<vs::Buffer> shown = std::make_unique<vs::Buffer>();
  std::vector<uint8_t> sheet = std::vector<uint8_t>(16384, 7);

  // Extra passes some frames must make: a PCX picture's runs stored as
  // they come (its decode without a check), and the trace's frame hash,
  // byte-serial by its definition, over the rows that changed (the rest
  // of the chain is kept from the frame before).
  std::vector<std::pair<uint8_t, int>> pcx_runs;
  bool frame_hash = false;
  double hash_rows = 480;
  std::unique_ptr<vs::Buffer> extra = std::make_unique<vs::Buffer>();

  void run(long long sprite_pixels) {
    std::memcpy(back->data(), map->data(), vs::SCREEN_BYTES);  // the map picture
    uint8_t* to = extra->data();
    for (const auto& [colour, n] : pcx_runs) {
      std::memset(to, colour, static_cast<size_t>(n));
      to += n;
    }
    uint8_t* at = back->data();
    const uint8_t* from = sheet.data();
    uint8_t* const end = back->data() + vs::SCREEN_BYTES - 32;
    const uint8_t* const sheet_end = sheet.data() + sheet.size() - 32;
    for (long long left = sprite_pixels; left > 0; left -= 32) {
      std::memcpy(at, from, 32);
      at += 640 + 32;  // the next row, a little to the right
      if (at >= end) at -= vs::SCREEN_BYTES - 64;
      from += 32;
      if (from >= sheet_end) from = sheet.data();
    }
    std::memcpy(shown->data(), back->data(), vs::SCREEN_BYTES);  // the presentation
    if (frame_hash) benchmark::DoNotOptimize(vs::fnv1a64(back->data(), static_cast<size_t>(hash_rows * vs::SCREEN_W)));
    std::memset(back->data(), 0, vs::BUF_SIZE);  // the clear
    benchmark::ClobberMemory();
  }
  // Median of many runs, in seconds.
  double measure(long long sprite_pixels) {
    std::vector<double> t;
    for (int i = 0; i < 301; ++i) {
      const auto t0 = clock_type::now();
      run(sprite_pixels);
      t.push_back(std::chrono::duration<double>(clock_type::now() - t0).count());
    }
    std::nth_element(t.begin(), t.begin() + 150, t.end());
    return t[150];
  }
};

// Sets the frame's time over its floor as counters.
void report(benchmark::State& state, double total_seconds, double floor_seconds, long long pixels) {
  const double per = total_seconds / std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["floor_us"] = floor_seconds * 1e6;
  state.counters["x_floor"] = per / floor_seconds;
  if (pixels > 0) state.counters["sprite_px"] = static_cast<double>(pixels);
}

void nothing(vs::Session&) {}
void pilot(vs::Session& s);

// Times `frames` consecutive frames from `from` on (one iteration a frame),
// restarting the session when the frames run out.
template <typename Prepare>
void time_frames(benchmark::State& state, const std::string& replay, long from, long frames, bool with_sprites,
                 Prepare prepare, const std::string& trace = {}, Floor floor = {},
                 void (*drive)(vs::Session&) = nullptr) {
  if (drive == nullptr) drive = replay.empty() ? pilot : nothing;
  auto s = session(replay, trace);
  if (!s) {
    state.SkipWithError("cannot start a session on the free data pack");
    return;
  }
  run_to(*s, from - 1, drive);
  // Count the sprite pixels of the scene's frames (untimed).
  long long pixels = 0;
  if (with_sprites) {
    auto c = session(replay);
    run_to(*c, from - 1, drive);
    g_count_pixels = true;
    vs::Buffer last{};
    double rows = 0;
    for (long i = 0; i < frames; ++i) {
      prepare(*c);
      g_sprite_pixels = 0;
      c->frame();
      pixels = std::max(pixels, g_sprite_pixels);
      const vs::Buffer& shown = c->game().gfx.temp[0];
      int same = 0;
      while (same < vs::SCREEN_H &&
             std::memcmp(&shown[same * vs::SCREEN_W], &last[same * vs::SCREEN_W], vs::SCREEN_W) == 0)
        ++same;
      rows += vs::SCREEN_H - same;
      last = shown;
    }
    g_count_pixels = false;
    floor.hash_rows = rows / static_cast<double>(frames);
  }
  const double floor_s = floor.measure(pixels);
  double total = 0;
  long done = 0;
  for (auto _ : state) {
    if (done == frames) {
      state.PauseTiming();
      s = session(replay, trace);
      run_to(*s, from - 1, drive);
      done = 0;
      state.ResumeTiming();
    }
    prepare(*s);
    const auto t0 = clock_type::now();
    s->frame();
    const double dt = std::chrono::duration<double>(clock_type::now() - t0).count();
    state.SetIterationTime(dt);
    total += dt;
    ++done;
  }
  report(state, total, floor_s, pixels);
}

// ---------------------------------------------------------------------------
// The scripted player of the recorded stage: through the front end to
// play, firing every frame, zigzagging while the map scrolls, standing
// under the boss once it fights and striking now and then. The harness
// keeps the ship in the last step of its fade-in, where nothing hits it,
// so the stage is played to its end. Stateless: the keys held are read
// back from the key table.
using vs::key::CTRL, vs::key::ENTER, vs::key::LEFT, vs::key::RIGHT, vs::key::SPACE;

void hold(vs::Input& in, uint8_t k, bool down) {
  if ((in.scan[k] != 0) == down) return;
  if (k == LEFT || k == RIGHT) vs::keyboard(in, 0xe0);
  vs::keyboard(in, down ? k : static_cast<uint8_t>(k | 0x80));
}

void tap(vs::Input& in, uint8_t k) {
  vs::keyboard(in, k);
  vs::keyboard(in, static_cast<uint8_t>(k | 0x80));
}

void fly(vs::Session& s, bool kept_safe) {
  vs::Game& g = s.game();
  vs::Play& p = g.play;
  vs::Input& in = g.input;
  if (s.flow().stflag <= 1 && s.frameno() % 4 == 1) tap(in, SPACE);
  if (s.flow().stflag == 2) tap(in, ENTER);
  if (s.flow().stflag != 3) return;
  if (kept_safe && p.playerstartflag && p.fadeccnt >= 99) p.fadeccnt = 99;
  tap(in, CTRL);
  const bool fight = p.mapflag == 2 && p.bossdieflag == 0;
  int dir = 0;
  if (p.mapflag == 1) dir = (s.frameno() / 300) % 2 == 0 ? 1 : -1;
  if (fight) dir = p.ms.x < 320 ? 1 : p.ms.x > 320 ? -1 : 0;
  hold(in, LEFT, dir < 0);
  hold(in, RIGHT, dir > 0);
  hold(in, vs::key::A, fight && s.frameno() % 150 == 0);
}

void pilot(vs::Session& s) { fly(s, true); }
// The same player left to the game's own rules: hit, it loses its ships.
void survivor(vs::Session& s) { fly(s, false); }

// ---------------------------------------------------------------------------
// The stress scene, the worst case play can be driven to (play itself
// never fills the tables: see the survival frame below): the boss fight of
// the held-still stage with every table full, a strike running and the
// explosions playing, through the whole session frame. The same state is
// set before every frame.
constexpr long BOSS_FRAME = 3900;  // the boss has come in and fights

void fill_tables(vs::Play& p) {
  p.playerdieflag = 0;
  p.playerstartflag = 0;
  p.fadeccnt = 100;
  p.misnum = 4;
  p.sbnum = 4;
  p.crtblpower = 8;
  p.EN.clear();
  p.BL.clear();
  p.EBL.clear();
  p.ITM.clear();
  p.CL.clear();
  p.SCL.clear();
  vs::bench::fill_tables(p, {.enemy_life = 100000, .playing_frames = true});
  p.bo[0].life = 6000;
  p.spwpflag = 1;  // the strike's planes at their largest
  p.spwpcnt = 10;
}

// Every frame starts from the same state: the one the first frame met,
// with the tables filled.
auto worst_state() {
  auto start = std::make_shared<std::unique_ptr<vs::Play>>();
  return [start](vs::Session& s) {
    pilot(s);
    if (!*start) {
      fill_tables(s.game().play);
      *start = std::make_unique<vs::Play>(s.game().play);
    }
    s.game().play = **start;
  };
}

void BM_StressFrame_worst(benchmark::State& state) { time_frames(state, {}, BOSS_FRAME, 200, true, worst_state()); }
BENCHMARK(BM_StressFrame_worst)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// Its floor: the block passes and the sprite pixels of that frame.
void BM_StressFrame_worst_floor(benchmark::State& state) {
  auto c = session({});
  if (!c) {
    state.SkipWithError("cannot start a session on the free data pack");
    return;
  }
  run_to(*c, BOSS_FRAME - 1, pilot);
  g_count_pixels = true;
  worst_state()(*c);
  g_sprite_pixels = 0;
  c->frame();
  g_count_pixels = false;
  const long long pixels = g_sprite_pixels;
  Floor floor;
  for (auto _ : state) floor.run(pixels);
  state.counters["sprite_px"] = static_cast<double>(pixels);
}
BENCHMARK(BM_StressFrame_worst_floor)->Unit(benchmark::kMicrosecond);

// The block floor alone: two 640x480 copies and one clear.
void BM_BlockFloor(benchmark::State& state) {
  Floor floor;
  for (auto _ : state) floor.run(0);
}
BENCHMARK(BM_BlockFloor)->Unit(benchmark::kMicrosecond);

// A typical play frame: the recorded stage in mid-scroll, enemies and
// their fire coming and going.
void BM_SessionFrame_typical(benchmark::State& state) { time_frames(state, {}, 400, 1200, true, pilot); }
BENCHMARK(BM_SessionFrame_typical)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);

// A recorded replay (the held-still stage: play, three deaths, the long
// game over, the boss behind it) with --trace on, and the same untraced:
// the frame hash and the trace line are the difference.
void BM_SessionFrameTraced(benchmark::State& state) {
  const std::string trace = (fs::path(pack()) / "bench.trace").string();
  time_frames(state, replay_file("play_hold", 0), 1, 3900, false, nothing, trace);
}
BENCHMARK(BM_SessionFrameTraced)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3900);

void BM_SessionFrameUntraced(benchmark::State& state) {
  time_frames(state, replay_file("play_hold", 0), 1, 3900, false, nothing);
}
BENCHMARK(BM_SessionFrameUntraced)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3900);

// A busy boss fight: the boss of the recorded stage under fire, with
// its strikes.
void BM_SessionFrameBoss(benchmark::State& state) { time_frames(state, {}, BOSS_FRAME, 600, true, pilot); }
BENCHMARK(BM_SessionFrameBoss)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

// The story: the idle front end's story frames (scrolling text over the
// story picture).
void BM_SessionFrameStory(benchmark::State& state) {
  time_frames(state, replay_file("frontend_idle", 0), 150, 500, true, nothing);
}
BENCHMARK(BM_SessionFrameStory)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500);

// The menu, idle after the story has run out.
void BM_SessionFrameMenu(benchmark::State& state) {
  time_frames(state, replay_file("frontend_idle", 0), 1230, 200, true, nothing);
}
BENCHMARK(BM_SessionFrameMenu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// ---------------------------------------------------------------------------
// Real frames, each with its floor in the same run.

// The first story frame: the story picture and its lines, and the
// game-over picture decoded into temp[7] (once a run, on this frame).
void first_story_frame(vs::Session& s) {
  s.front().gameover_decoded = false;
  s.flow().stcnt = 0;
}

// The runs of a PCX picture's 640x480 pixels, as its decoder meets them.
std::vector<std::pair<uint8_t, int>> pcx_runs(const std::string& name) {
  std::ifstream in(fs::path(pack()) / name, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::pair<uint8_t, int>> runs;
  long left = vs::SCREEN_BYTES;
  for (size_t i = 128; i < b.size() && left > 0; ++i) {
    int n = 1;
    if ((b[i] & 0xC0) == 0xC0 && i + 1 < b.size()) n = b[i++] & 0x3F;
    n = static_cast<int>(std::min<long>(n, left));
    runs.emplace_back(b[i], n);
    left -= n;
  }
  return runs;
}

void BM_StoryFirstFrame(benchmark::State& state) {
  Floor floor;
  floor.pcx_runs = pcx_runs("go1.pcx");
  time_frames(state, replay_file("frontend_logo_space", 0), 2, 300, true, first_story_frame, {}, std::move(floor));
}
BENCHMARK(BM_StoryFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// Play frames of the recorded stage with --trace on; the floor includes
// the frame hash, byte-serial by its definition.
void BM_PlayFrameTraced(benchmark::State& state) {
  const std::string trace = (fs::path(pack()) / "play.trace").string();
  Floor floor;
  floor.frame_hash = true;
  time_frames(state, replay_file("play_hold", 0), 400, 1000, true, nothing, trace, std::move(floor));
}
BENCHMARK(BM_PlayFrameTraced)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The busiest frame of a long survival run: the scripted player plays
// whole games by the game's rules (every ship lost, then a new game from
// the menu) for SURVIVAL_FRAMES frames; the frame that drew the most
// sprite pixels is timed, its state set again before every frame.
constexpr long SURVIVAL_FRAMES = 12000;

long busiest_survival_frame() {
  static const long at = [] {
    auto c = session({});
    if (!c) return 0L;
    long best = 0, frame = 0;
    g_count_pixels = true;
    while (c->frameno() < SURVIVAL_FRAMES) {
      survivor(*c);
      g_sprite_pixels = 0;
      if (!c->frame()) break;
      if (c->flow().stflag == 3 && g_sprite_pixels > best) {
        best = g_sprite_pixels;
        frame = c->frameno();
      }
    }
    g_count_pixels = false;
    return frame;
  }();
  return at;
}

auto held_state(void (*drive)(vs::Session&)) {
  auto start = std::make_shared<std::unique_ptr<vs::Play>>();
  return [start, drive](vs::Session& s) {
    drive(s);
    if (!*start) *start = std::make_unique<vs::Play>(s.game().play);
    s.game().play = **start;
  };
}

void BM_SurvivalFrame_busiest(benchmark::State& state) {
  const long at = busiest_survival_frame();
  if (at == 0) {
    state.SkipWithError("the survival run reached no play frame");
    return;
  }
  time_frames(state, {}, at, 200, true, held_state(survivor), {}, Floor{}, survivor);
  state.counters["frame"] = static_cast<double>(at);
}
BENCHMARK(BM_SurvivalFrame_busiest)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// Start-up to the first presented frame, headless: the sound library and
// the effects' conversion, the data files, the first frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
  if (pack().empty()) {
    state.SkipWithError("no free data pack");
    return;
  }
  for (auto _ : state) {
    auto s = session({});
    if (!s) {
      state.SkipWithError("cannot start a session on the free data pack");
      return;
    }
    s->frame();
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
