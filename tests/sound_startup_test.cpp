// Sound start-up and shut-down on small fixture directories: the
// conversion lines, the four failure messages and what is left loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "sound/sound.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

// Each test writes a directory of tiny sound files with sound_dir, runs sound_startup on it
// through start and compares the return value and the captured output with fixed expectations.
// Some of the successful starts go on to run frames and sound_shutdown, then read the recording
// back to check its rate and length. The order of the names here is the order of the sample slots,
// so the number in a message and the length of a loaded sample both point to a place in this
// array. Tests that change SDL_AUDIODRIVER put the old value back at their end.
const char* const EFFECTS[6] = {"test1.wav", "test3.wav", "test4.wav", "th2.wav", "l1.wav", "thunder.wav"};

// A complete set of sound files, then the listed changes: a name mapped to
// nothing is removed, to bytes is overwritten.
std::filesystem::path sound_dir(const std::string& name,
                                std::initializer_list<std::pair<const char*, const char*>> changes = {}) {
  const auto dir = test::temp_dir(name);
  // File i holds 110 (i + 1) samples, so each slot has a length of its own and a mix-up of slots
  // would show. 110 samples at 11000 Hz become exactly 50 at 5000 Hz.
  for (int i = 0; i < 6; ++i) test::write_file(dir / EFFECTS[i], test::wav_file(test::dc_bytes(110 * (i + 1), 150)));
  test::write_file(dir / "deatmetl.mod", test::mod_file());
  for (const auto& [file, bytes] : changes) {
    // The bytes end at the string's terminating zero, which is not written: "RIFF" gives a file of
    // four bytes. A null pointer has to be told apart first, since strlen needs a string.
    if (bytes) test::write_file(dir / file, std::vector<uint8_t>(bytes, bytes + std::strlen(bytes)));
    else std::filesystem::remove(dir / file);
  }
  return dir;
}

struct Started {
  bool ok;
  std::string out, err;
};

// The caller owns s and shuts it down after a successful start. The output factory follows the
// headless flag, so a test with headless false goes through SDL.
Started start(Sound& s, const std::filesystem::path& dir, bool headless = true, std::string audio_out = "",
              std::string terminal = "/dev/tty", int audio_rate = SB_MIN_RATE) {
  SoundConfig cfg;
  cfg.audio_rate = audio_rate;
  cfg.headless = headless;
  cfg.output = headless ? make_headless_output : make_device_output;
  cfg.datadir = dir.string();
  cfg.audio_out = std::move(audio_out);
  cfg.terminal = std::move(terminal);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ok = sound_startup(s, cfg);
  // Both captures end here, before the caller checks anything, so a failing test's own report is
  // not swallowed. A braced list is evaluated from left to right.
  Started r{ok, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return r;
}

// upto is a count, not the last number: converting(3) gives the lines of samples 0, 1 and 2.
std::string converting(int upto) {
  std::string s;
  for (int a = 0; a < upto; ++a) s += "Converting sample " + std::to_string(a) + "\n";
  return s;
}

// The texts pin the order of the steps. Every effect is tried before the first conversion, which
// is why a later file's error can show up with slot 0. With th2.wav missing, slots 0 to 2 still
// print their lines before slot 3 stops the start, and the module's error comes after all six.
TEST(SoundStartup, FailureCasesPrintTheirMessages) {
  const struct {
    const char* what;
    std::filesystem::path dir;
    std::string out, err;
  } cases[] = {
      {"th2.wav missing", sound_dir("st_th2", {{"th2.wav", nullptr}}), converting(3),
       "Error on sample 3: File not found!\n\n"},
      {"test1.wav and l1.wav missing", sound_dir("st_two", {{"test1.wav", nullptr}, {"l1.wav", nullptr}}), "",
       "Error on sample 0: File not found!\n\n"},
      // The text is that of the last failed load (l1.wav), not of slot 0.
      {"test1.wav missing, l1.wav broken", sound_dir("st_two_b", {{"test1.wav", nullptr}, {"l1.wav", "RIFF"}}), "",
       "Error on sample 0: Not a valid .WAV file!\n\n"},
      {"deatmetl.mod missing", sound_dir("st_mod", {{"deatmetl.mod", nullptr}}), converting(6),
       "MOD Error: File not found!\n\n"},
      {"deatmetl.mod broken", sound_dir("st_mod_b", {{"deatmetl.mod", "not a module"}}), converting(6),
       "MOD Error: Bad .MOD file!\n\n"},
  };
  for (const auto& c : cases) {
    Sound s;
    const Started r = start(s, c.dir);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    // A failed start has to clean up by itself, as nothing here calls sound_shutdown.
    EXPECT_EQ(sb_output_buffer_frames(s.sb), 0) << c.what << ": the driver is uninstalled";
  }
}

TEST(SoundStartup, ConvertsSixEffectsTo5000HzAndShutsDown) {
  Sound s;
  const auto dir = sound_dir("st_ok");
  const Started r = start(s, dir, true, (dir / "out.wav").string());
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.out, converting(6));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(s.sb.sb_sample_frequency, 5000);
  for (int a = 0; a < 6; ++a) {
    ASSERT_NE(s.smpl[static_cast<size_t>(a)], nullptr);
    EXPECT_EQ(s.smpl[static_cast<size_t>(a)]->length, 50 * (a + 1));  // 110 (a + 1) samples at 11000 Hz
  }
  EXPECT_NE(s.mod, nullptr);
  EXPECT_EQ(s.sb.sb_mod_active, 0);
  EXPECT_EQ(s.sb.sb_mod_volume, 7);
  mixingDemo(s, 5);
  set_music(s, true);
  // 60 frames make one second of output, so the recording below has 5000 stereo frames, or 10000
  // values.
  for (int f = 0; f < 60; ++f) sound_end_frame(s);
  sound_shutdown(s);
  EXPECT_EQ(s.mod, nullptr);
  EXPECT_EQ(s.sb.sb_mod_active, 0);
  const auto rec = test::read_recording(dir / "out.wav");
  EXPECT_EQ(rec.size(), 2u * 5000u);
  const auto head = test::read_file(dir / "out.wav");
  // A WAV header keeps the rate low byte first from byte 24. 5000 is 0x1388, so two bytes are
  // enough.
  EXPECT_EQ(head[24] | (head[25] << 8), 5000);  // the WAV's rate is the output rate
}

TEST(SoundStartup, AtTheEffectRateTheLoadedRecordsAreUsedAsTheyAre) {
  Sound s;
  s.wantedRate = 11000;
  const Started r = start(s, sound_dir("st_11k"));
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.out, "");
  // Nothing was converted, so both arrays hold the same pointers, and the shutdown below meets
  // each record through two of them.
  for (size_t a = 0; a < 6; ++a) EXPECT_EQ(s.smpl[a], s.sample[a]);
  sound_shutdown(s);
}

// A player's better card (--audio-rate): the game still asks for 60 Hz and
// gets the card's rate; the effects are converted to it unless it is their
// own 11000 Hz, and the recording runs at it.
TEST(SoundStartup, TheCardsRateIsTheOutputRate) {
  for (const int rate : {5000, 11000, 22050, 44100, 48000}) {
    Sound s;
    const auto dir = sound_dir("st_rate_" + std::to_string(rate));
    const Started r = start(s, dir, true, (dir / "out.wav").string(), "/dev/tty", rate);
    ASSERT_TRUE(r.ok) << rate << ": " << r.err;
    EXPECT_EQ(s.sb.sb_sample_frequency, rate);
    EXPECT_EQ(r.out, rate == 11000 ? "" : converting(6)) << rate;
    for (int a = 0; a < 6; ++a) {
      const long in = 110L * (a + 1);
      // The length is rounded up: slot 0 at 22050 Hz is 110 * 22050 / 11000 = 220.5, so 221
      // samples.
      EXPECT_EQ(s.smpl[static_cast<size_t>(a)]->length, (in * rate + 10999) / 11000) << rate << " slot " << a;
    }
    // Two seconds of frames. At 5000 Hz one frame is 83 1/3 samples, and the remainders must add
    // up so that the total is exact.
    for (int f = 0; f < 120; ++f) sound_end_frame(s);
    sound_shutdown(s);
    EXPECT_EQ(test::read_recording(dir / "out.wav").size(), 2u * 2u * static_cast<size_t>(rate)) << rate;
    const auto head = test::read_file(dir / "out.wav");
    EXPECT_EQ(head[24] | (head[25] << 8) | (head[26] << 16), rate);
  }
}

TEST(SoundStartup, NoOutputDeviceIsADriverError) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied because the text getenv points to may change with the next setenv; old itself serves
  // only as a flag afterwards.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  Sound s;
  // The sound files are complete, so only the driver can fail, and the empty output shows that it
  // does so before any conversion.
  const Started r = start(s, sound_dir("st_driver"), false);
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Driver error: General failure/No sound card detected.");
}

// Like the text screen of old, the terminal shows the conversion lines
// even when standard output is redirected; without one they go to standard
// output, and so do those of headless runs, which have no screen.
TEST(SoundStartup, ConversionLinesGoToTheTerminalWhenThereIsOne) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto dir = sound_dir("st_console");
  // A plain file stands in for the terminal, so the test can read back what was shown on it.
  const auto tty = dir / "tty";
  const struct {
    const char* what;
    bool headless;
    std::filesystem::path terminal;
    bool on_terminal;
  } cases[] = {
      {"a window and a terminal", false, tty, true},
      {"a window, no terminal", false, dir / "no" / "tty", false},
      {"headless", true, tty, false},
  };
  for (const auto& c : cases) {
    // Lines left by the previous case would otherwise count for this one.
    std::filesystem::remove(tty);
    Sound s;
    const Started r = start(s, dir, c.headless, "", c.terminal.string());
    ASSERT_TRUE(r.ok) << c.what << ": " << r.err;
    sound_shutdown(s);
    const auto shown = test::read_file(tty);
    EXPECT_EQ(std::string(shown.begin(), shown.end()), c.on_terminal ? converting(6) : "") << c.what;
    EXPECT_EQ(r.out, c.on_terminal ? "" : converting(6)) << c.what;
  }
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
}

TEST(SoundStartup, AnUnwritableRecordingStopsTheStart) {
  Sound s;
  const auto dir = sound_dir("st_rec");
  // The parent directories do not exist, so the recording cannot be created. Only the file name is
  // looked for in the message, not its full wording.
  const Started r = start(s, dir, true, (dir / "no" / "such" / "dir.wav").string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.err.find("dir.wav"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vs
