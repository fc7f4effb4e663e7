// The threaded SDL output on SDL's dummy driver: the callback mixes on its
// own thread, the recording gets every buffer whole, and freeing while
// sounding is safe.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "sound/audio_output.h"
#include "sound/sblib.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

struct DummyDriver {
  DummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  ~DummyDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

// Polls until pred holds, draining the recording as the game's frames do.
template <typename Pred>
bool wait_for(SbLibrary& lib, Pred pred) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    sb_end_frame(lib);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The sound server's buffer: the default unless the player's environment
// already sets one; the command line over both; 0 leaves the environment be.
TEST(SoundOutput, ServerLatencyHintKeepsThePlayersOwnSetting) {
  struct Case {
    const char* env;  // PULSE_LATENCY_MSEC before, nullptr: unset
    std::optional<int> option;
    const char* want;  // after
  };
  const Case cases[] = {
      {nullptr, std::nullopt, "50"}, {"80", std::nullopt, "80"},
      {nullptr, 20, "20"},           {"80", 20, "20"},
      {nullptr, 0, nullptr},         {"80", 0, "80"},
  };
  for (const Case& c : cases) {
    if (c.env) setenv("PULSE_LATENCY_MSEC", c.env, 1);
    else unsetenv("PULSE_LATENCY_MSEC");
    hint_server_latency(c.option);
    const char* got = std::getenv("PULSE_LATENCY_MSEC");
    EXPECT_STREQ(got, c.want) << "env " << (c.env ? c.env : "unset") << ", option " << c.option.value_or(-1);
  }
  unsetenv("PULSE_LATENCY_MSEC");
}

TEST(SoundOutput, CallbackThreadMixesCuesAndTheRecordingKeepsThemWhole) {
  DummyDriver dummy;
  const auto path = test::temp_dir("sdl_out") / "out.wav";
  SbLibrary lib;
  lib.make_output = make_device_output;
  ASSERT_TRUE(sb_record_to(lib, path.string(), nullptr));
  ASSERT_EQ(sb_install_driver(lib, 60), SB_SUCCESS);
  EXPECT_EQ(lib.sb_sample_frequency, 5000);
  EXPECT_EQ(sb_output_buffer_frames(lib), 64);
  const auto pcm = test::dc_bytes(100, 128 + 2);
  sb_sample* e = sb_load_sample_memory(lib, pcm.data(), pcm.size(), SB_FORMAT_RAW);
  e->left_volume = 16;
  int cues = 0;
  for (; cues < 40; ++cues) {  // cues from the game thread while the callback runs
    // A loaded machine may stall the audio thread; never let the cues pile up
    // to the 16-voice limit, where a cut copy would spoil the sums below.
    ASSERT_TRUE(wait_for(lib, [&] { return sb_voices_sounding(lib) <= 8; }));
    sb_mix_sample(lib, e);
    sb_queue_sample(lib, e);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    sb_end_frame(lib);
  }
  ASSERT_TRUE(wait_for(lib, [&] { return sb_voices_sounding(lib) == 0 && sb_queue_length(lib) == 0; }));
  sb_uninstall_driver(lib);
  const auto out = test::read_recording(path);
  ASSERT_FALSE(out.empty());
  long long left_sum = 0, right_sum = 0;
  for (size_t i = 0; i + 1 < out.size(); i += 2) {
    ASSERT_EQ(out[i] * 2, out[i + 1]) << "left at volume 16 is half of right, frame " << i / 2;
    left_sum += out[i];
    right_sum += out[i + 1];
  }
  // Every copy sounded to its end: 40 at once, and those the queue took.
  const long long per_copy = 100LL * 2 * 64;
  EXPECT_GE(right_sum, 41 * per_copy);
  EXPECT_EQ(right_sum % per_copy, 0);
  EXPECT_EQ(left_sum * 2, right_sum);
}

TEST(SoundOutput, FreeingWhileSoundingAndMusicOnTheThread) {
  DummyDriver dummy;
  SbLibrary lib;
  lib.make_output = make_device_output;
  ASSERT_EQ(sb_install_driver(lib, 22050), SB_SUCCESS);
  const auto mod = test::mod_file(1, 2);
  sb_mod_file* m = sb_load_mod_memory(lib, mod.data(), mod.size());
  ASSERT_NE(m, nullptr);
  sb_mod_play(lib, m);
  EXPECT_EQ(lib.sb_mod_active, 1);
  // 2 rows of 6 ticks: the song ends after about 0.24 s and the flag drops.
  EXPECT_TRUE(wait_for(lib, [&] { return lib.sb_mod_active == 0; }));
  sb_mod_play(lib, m);
  const auto pcm = test::dc_bytes(100000, 200);
  for (int round = 0; round < 20; ++round) {
    sb_sample* e = sb_load_sample_memory(lib, pcm.data(), pcm.size(), SB_FORMAT_RAW);
    sb_mix_sample(lib, e);
    sb_queue_sample(lib, e);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(sb_free_sample(lib, e), SB_SUCCESS);
  }
  EXPECT_EQ(sb_free_mod_file(lib, m), SB_SUCCESS);
  EXPECT_TRUE(wait_for(lib, [&] { return sb_voices_sounding(lib) == 0 && sb_queue_length(lib) == 0; }));
  sb_uninstall_driver(lib);
}

}  // namespace
}  // namespace vs
