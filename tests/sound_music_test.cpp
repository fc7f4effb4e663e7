// The music through the headless output: start, end, restart, stop and
// the volume steps.
#include <gtest/gtest.h>

#include "sound/sound.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

using test::HeadlessRig;

// The fixture song: 2 positions of 4 rows at speed 6 and 125 BPM, 48 ticks
// of 20 ms: 4800 samples at 5000 Hz, so it ends during frame 58.
constexpr int SONG_SAMPLES = 4800;

sb_mod_file* load_song(HeadlessRig& rig) {
  const auto bytes = test::mod_file(2, 4);
  return sb_load_mod_memory(rig.lib, bytes.data(), bytes.size());
}

std::vector<int16_t> slice(const std::vector<int16_t>& s, size_t from_frame, size_t frames) {
  return {s.begin() + static_cast<long>(2 * from_frame), s.begin() + static_cast<long>(2 * (from_frame + frames))};
}

TEST(SoundMusic, SongEndsOnceAndModDemoRestartsItFromTheFirstPosition) {
  HeadlessRig rig("music_end");
  Sound& s = rig.snd;
  s.mod = load_song(rig);
  ASSERT_NE(s.mod, nullptr);
  set_music(s, true);
  EXPECT_EQ(rig.lib.sb_mod_active, 1);
  int frame = 0;
  while (rig.lib.sb_mod_active != 0 && frame < 200) {
    rig.frames(1);
    ++frame;
    if (frame == 30) {
      EXPECT_EQ(sb_mod_position(rig.lib), 1);  // the second position plays
    }
  }
  EXPECT_EQ(frame, 58);
  rig.frames(5);  // no looping inside the library: silence until the game asks again
  set_music(s, true);
  EXPECT_EQ(rig.lib.sb_mod_active, 1);
  rig.frames(20);
  EXPECT_EQ(sb_mod_position(rig.lib), 0);
  const auto out = rig.recording();
  const size_t restart = 63 * 5000 / 60;
  for (size_t i = SONG_SAMPLES; i < restart; ++i) ASSERT_EQ(out[2 * i], 0) << i;
  const auto first = slice(out, 0, 1500);
  const auto again = slice(out, restart, 1500);
  EXPECT_EQ(first, again);
  EXPECT_NE(*std::max_element(first.begin(), first.end()), 0);
}

TEST(SoundMusic, ClearingTheFlagStopsWhereItIsAndPlayStartsOver) {
  HeadlessRig rig("music_stop");
  sb_mod_file* m = load_song(rig);
  sb_mod_play(rig.lib, m);
  rig.frames(30);
  ASSERT_EQ(sb_mod_position(rig.lib), 1);
  const int row = sb_mod_row(rig.lib);
  rig.lib.sb_mod_active = 0;
  rig.frames(10);
  EXPECT_EQ(sb_mod_position(rig.lib), 1);  // not advanced while stopped
  EXPECT_EQ(sb_mod_row(rig.lib), row);
  sb_mod_play(rig.lib, m);
  rig.frames(1);
  EXPECT_EQ(sb_mod_position(rig.lib), 0);
  EXPECT_EQ(sb_mod_row(rig.lib), 0);
  const auto out = rig.recording();
  const size_t stop = 30 * 5000 / 60, play = 40 * 5000 / 60;
  for (size_t i = stop; i < play; ++i) ASSERT_EQ(out[2 * i], 0) << i;
}

// The second position slows the song to speed 3. A play started there, or
// after the song's end, starts again at speed 6: it sounds exactly like the
// first start (at speed 3 the second note would come 1200 samples early).
TEST(SoundMusic, PlayStartsAtSpeedSixWhereverTheSongWas) {
  HeadlessRig rig("music_speed");
  const auto bytes = test::mod_file(2, 4, 64, 3);
  sb_mod_file* m = sb_load_mod_memory(rig.lib, bytes.data(), bytes.size());
  ASSERT_NE(m, nullptr);
  sb_mod_play(rig.lib, m);
  int frame = 34;  // 24 ticks of 20 ms, then into the second position
  rig.frames(frame);
  ASSERT_EQ(sb_mod_position(rig.lib), 1);
  const int mid_song = frame;
  sb_mod_play(rig.lib, m);
  while (rig.lib.sb_mod_active != 0 && frame < 200) {
    rig.frames(1);
    ++frame;
  }
  const int after_end = frame;
  sb_mod_play(rig.lib, m);
  rig.frames(40);
  const auto out = rig.recording();
  const size_t span = static_cast<size_t>(mid_song) * 5000 / 60;  // the first start, until the second
  const auto first = slice(out, 0, span);
  EXPECT_EQ(slice(out, static_cast<size_t>(mid_song) * 5000 / 60, span), first) << "restart mid-song";
  EXPECT_EQ(slice(out, static_cast<size_t>(after_end) * 5000 / 60, span), first) << "restart after the end";
}

TEST(SoundMusic, EachVolumeStepHalvesTheMusic) {
  std::vector<std::vector<int16_t>> runs;
  for (int v : {6, 7, 8, 15}) {
    HeadlessRig rig("music_volume");
    sb_mod_file* m = load_song(rig);
    rig.lib.sb_mod_volume = v;
    sb_mod_play(rig.lib, m);
    rig.frames(10);
    runs.push_back(rig.recording());
  }
  const auto& ref = runs[0];
  int peak = 0;
  for (size_t i = 0; i < ref.size(); ++i) {
    ASSERT_EQ(runs[1][i], ref[i] >> 1) << i;
    ASSERT_EQ(runs[2][i], ref[i] >> 2) << i;
    ASSERT_EQ(runs[3][i], ref[i] >> 9) << i;
    peak = std::max(peak, std::abs(static_cast<int>(runs[1][i])));
  }
  // At the default 7 one full-volume channel sits well under a full effect.
  EXPECT_GT(peak, 2000);
  EXPECT_LT(peak, 16000);
}

TEST(SoundMusic, EffectsAndMusicMixTogether) {
  HeadlessRig rig("music_mix");
  sb_mod_file* m = load_song(rig);
  sb_mod_play(rig.lib, m);
  rig.frames(5);
  const auto music = rig.recording();
  HeadlessRig both("music_mix2");
  sb_mod_file* m2 = load_song(both);
  sb_sample* e2 = both.effect(test::dc_bytes(5000, 128 + 10));
  sb_mod_play(both.lib, m2);
  sb_mix_sample(both.lib, e2);
  both.frames(5);
  const auto mixed = both.recording();
  for (size_t i = 0; i < music.size(); ++i)
    ASSERT_EQ(mixed[i], music[i] + 10 * 64) << i;  // an effect of level 10 at volume 32
}

TEST(SoundMusic, LoadFailuresGiveTheLibraryTexts) {
  HeadlessRig rig("music_load");
  const auto dir = test::temp_dir("music_load_files");
  EXPECT_EQ(sb_load_mod_file(rig.lib, (dir / "missing.mod").string()), nullptr);
  EXPECT_STREQ(rig.lib.sb_mod_error, "File not found!");
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } bad[] = {
      {"empty", {}},
      {"text", std::vector<uint8_t>(3000, 'x')},
      {"cut short",
       [] {
         auto b = test::mod_file(2, 4);
         b.resize(1084 + 100);
         return b;
       }()},
  };
  for (const auto& b : bad) {
    test::write_file(dir / "bad.mod", b.bytes);
    rig.lib.sb_mod_error[0] = 0;
    EXPECT_EQ(sb_load_mod_file(rig.lib, (dir / "bad.mod").string()), nullptr) << b.what;
    EXPECT_STREQ(rig.lib.sb_mod_error, "Bad .MOD file!") << b.what;
  }
  test::write_file(dir / "good.mod", test::mod_file());
  EXPECT_NE(sb_load_mod_file(rig.lib, (dir / "good.mod").string()), nullptr);
}

}  // namespace
}  // namespace vs
