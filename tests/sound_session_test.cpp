// The music through the whole frame loop: it starts with the first play
// frame, Esc stops it where it is, the next game starts it from the top
// again, and the song's end restarts it one frame later. The data set's
// sounds are this test's own: a song of its own length and silent effects,
// so whatever cues play sends (an enemy's death, the gun) the recording
// holds the music alone.
#include <gtest/gtest.h>

#include "shell/session.h"
#include "tests/data_dir.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

constexpr int RATE = 5000;
size_t first_sample(int frame) { return static_cast<size_t>(frame - 1) * RATE / 60; }

// 4 positions of 16 rows at speed 6: 384 ticks of 100 samples, 7.68 s.
constexpr int SONG_TICKS = 4 * 16 * 6;

void own_sounds(const std::string& dir) {
  test::write_file(std::filesystem::path(dir) / "deatmetl.mod", test::mod_file(4, 16));
  for (const char* name : {"test1.wav", "test3.wav", "test4.wav", "th2.wav", "l1.wav", "thunder.wav"})
    test::write_file(std::filesystem::path(dir) / name, test::wav_file(test::dc_bytes(400, 128)));
}

TEST(SoundSession, MusicStartsWithEveryPlayFromTheTop) {
  const std::string dir = test::fixture_data("sound-session");
  ASSERT_FALSE(dir.empty());
  own_sounds(dir);
  const auto rec = test::temp_dir("session_music") / "out.wav";
  Options o;
  o.headless = true;
  o.data = dir;
  o.audio_out = rec.string();
  Session s(o);
  testing::internal::CaptureStdout();  // the conversion lines
  ASSERT_EQ(s.startup(), 0);
  testing::internal::GetCapturedStdout();
  Game& g = s.game();
  const auto step = [&](std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) keyboard(g.input, b);
    return s.frame();
  };
  const std::atomic<int>& active = g.sound.sb.sb_mod_active;

  ASSERT_TRUE(step({0x39, 0xb9}));
  ASSERT_TRUE(step({0x39, 0xb9}));
  ASSERT_TRUE(step({0x1c, 0x9c}));
  EXPECT_EQ(active, 0) << "silent until play";
  ASSERT_TRUE(step({}));  // frame 4, the first play frame
  ASSERT_EQ(s.flow().stflag, 3);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(sb_mod_position(g.sound.sb), 0);
  EXPECT_EQ(sb_mod_row(g.sound.sb), 0);
  const int first_play = s.frameno();
  for (int f = 0; f < 100; ++f) ASSERT_TRUE(step({}));
  const int row = sb_mod_row(g.sound.sb);
  ASSERT_GT(row, 8);

  ASSERT_TRUE(step({0x01, 0x81}));  // Esc mid-song
  ASSERT_EQ(s.flow().stflag, 2);
  EXPECT_EQ(active, 0);
  const int menu = s.frameno() + 1;
  for (int f = 0; f < 20; ++f) ASSERT_TRUE(step({}));
  EXPECT_EQ(sb_mod_row(g.sound.sb), row) << "not advanced while stopped";

  ASSERT_TRUE(step({0x1c, 0x9c}));  // a new game from the menu's first line
  ASSERT_TRUE(step({}));
  ASSERT_EQ(s.flow().stflag, 3);
  EXPECT_EQ(active, 1);
  EXPECT_EQ(sb_mod_row(g.sound.sb), 0);
  const int second_play = s.frameno();

  // The song's end clears the flag for one frame; the next play frame
  // starts it again from the top.
  int ended = 0;
  for (int f = 0; f < 600 && !ended; ++f) {
    ASSERT_TRUE(step({}));
    if (active == 0) ended = s.frameno();
  }
  ASSERT_GT(ended, 0);
  EXPECT_EQ(ended - second_play, SONG_TICKS * 100 * 60 / RATE);  // ticks of 100 samples
  ASSERT_TRUE(step({}));
  EXPECT_EQ(active, 1);
  EXPECT_EQ(sb_mod_row(g.sound.sb), 0);
  const int third_play = s.frameno();
  for (int f = 0; f < 30; ++f) ASSERT_TRUE(step({}));
  s.shutdown();

  const auto out = test::read_recording(rec);
  const auto part = [&](int frame, size_t n) {
    const size_t at = 2 * first_sample(frame);
    return std::vector<int16_t>(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(at + 2 * n));
  };
  const size_t second = first_sample(30) - first_sample(1);  // half a second
  const auto start = part(first_play, second);
  EXPECT_NE(*std::max_element(start.begin(), start.end()), 0);
  EXPECT_EQ(part(second_play, second), start);
  EXPECT_EQ(part(third_play, second), start);
  const auto quiet = part(menu, first_sample(20) - first_sample(1));
  EXPECT_EQ(*std::max_element(quiet.begin(), quiet.end()), 0) << "no music in the menu";
}

}  // namespace
}  // namespace vs
