// The mixer through the headless output: what it produced, sample by sample.
#include <gtest/gtest.h>

#include "sound/sound.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

using test::dc_bytes;
using test::HeadlessRig;

// Recordings are interleaved stereo, so frame i sits at 2 * i and 2 * i + 1. at() throws when a
// recording is too short, so a missing sample fails the test instead of reading past the end.
int16_t left(const std::vector<int16_t>& s, size_t i) { return s.at(2 * i); }
int16_t right(const std::vector<int16_t>& s, size_t i) { return s.at(2 * i + 1); }

// An effect of constant level 128 + x at volume 32 gives x * 64 per copy.
constexpr int UNIT = 64;

TEST(SoundRate, RequestIsRaisedAndCappedAndFramesCarryTheRemainder) {
  // Requests below 5000 Hz come out as 5000 and those above 45454 as 45454; rates in between are
  // kept as asked.
  const struct {
    int wanted, rate;
  } cases[] = {{60, 5000}, {4999, 5000}, {11000, 11000}, {22050, 22050}, {45454, 45454}, {96000, 45454}};
  for (const auto& c : cases) {
    HeadlessRig rig("rate", c.wanted);
    ASSERT_EQ(rig.status, SB_SUCCESS);
    EXPECT_EQ(rig.lib.sb_sample_frequency, c.rate) << c.wanted;
    EXPECT_EQ(rig.lib.sb_mod_active, 0);
    EXPECT_EQ(rig.lib.sb_mod_volume, 7);
    rig.frames(1);
    // recording() uninstalls the driver, so the library's fields are checked before it. No
    // remainder is carried into the first frame, so its length is the rate over 60 rounded down:
    // 11000 gives 183.
    const size_t first = rig.recording().size() / 2;
    EXPECT_EQ(first, static_cast<size_t>(c.rate / 60)) << c.wanted;
  }
  HeadlessRig rig("rate60");
  rig.frames(3);
  rig.frames(57);
  EXPECT_EQ(rig.recording().size(), 2u * 5000u);  // 83 + 83 + 84 + ... exactly one second
}

TEST(SoundCue, IdleQueueDoublesTheEffectAndMakesItTheHead) {
  HeadlessRig rig("cue_idle");
  Sound& s = rig.snd;
  // 100 samples outlast the first frame of 83 and end 17 samples into the second, so the checks
  // after each frame see the effect first sounding, then finished.
  sb_sample* e = rig.effect(dc_bytes(100, 128 + 40));
  s.smpl[3] = e;
  mixingDemo(s, 3);
  EXPECT_EQ(sb_queue_length(rig.lib), 1);
  rig.frames(1);  // 83 samples: the effect is still sounding, twice
  EXPECT_EQ(sb_queue_head(rig.lib), e);
  EXPECT_EQ(sb_voices_sounding(rig.lib), 2);
  rig.frames(1);
  EXPECT_EQ(sb_queue_head(rig.lib), nullptr);
  EXPECT_EQ(sb_queue_length(rig.lib), 0);
  ASSERT_EQ(s.cuecount, 1);
  EXPECT_EQ(s.cues[0], 3);
  const auto out = rig.recording();
  // The copy mixed at once and the queue's head both start at sample 0, so they add up to 2 * 40 *
  // 64 = 5120.
  for (size_t i = 0; i < 100; ++i) ASSERT_EQ(left(out, i), 2 * 40 * UNIT) << i;
  EXPECT_EQ(left(out, 100), 0);
}

TEST(SoundCue, BusyQueuePlaysTheCueAtOnceAndOnceMoreAfterTheHead) {
  HeadlessRig rig("cue_busy");
  Sound& s = rig.snd;
  s.smpl[5] = rig.effect(dc_bytes(100, 128 + 40));
  s.smpl[4] = rig.effect(dc_bytes(30, 128 + 10));
  mixingDemo(s, 5);
  mixingDemo(s, 4);
  EXPECT_EQ(sb_queue_length(rig.lib), 2);
  rig.frames(3);
  const auto out = rig.recording();
  EXPECT_EQ(left(out, 0), (2 * 40 + 10) * UNIT);  // both at once, the first doubled
  EXPECT_EQ(left(out, 30), 2 * 40 * UNIT);        // the short one's own copy has ended
  EXPECT_EQ(left(out, 100), 10 * UNIT);           // its queued copy starts the moment the head ends
  EXPECT_EQ(left(out, 129), 10 * UNIT);
  EXPECT_EQ(left(out, 130), 0);
}

TEST(SoundVoices, SeventeenthEffectCutsTheEarliestStarted) {
  HeadlessRig rig("voices");
  std::vector<sb_sample*> e;
  for (int i = 0; i < 18; ++i) {
    e.push_back(rig.effect(dc_bytes(5000, static_cast<uint8_t>(128 + i + 1))));
    e.back()->left_volume = 8;  // x * 16 per voice: 16 voices stay below full scale
    e.back()->right_volume = 8;
  }
  for (int i = 0; i < 16; ++i) {  // one per frame, so the starts are ordered in time
    ASSERT_EQ(sb_mix_sample(rig.lib, e[static_cast<size_t>(i)]), SB_SUCCESS);
    rig.frames(1);
  }
  EXPECT_EQ(sb_voices_sounding(rig.lib), 16);
  sb_mix_sample(rig.lib, e[16]);
  rig.frames(1);
  sb_mix_sample(rig.lib, e[17]);
  rig.frames(1);
  EXPECT_EQ(sb_voices_sounding(rig.lib), 16);
  const auto out = rig.recording();
  const size_t f15 = 15 * 5000 / 60, f16 = 16 * 5000 / 60, f17 = 17 * 5000 / 60;
  EXPECT_EQ(left(out, f15), 136 * UNIT / 4);             // levels 1..16, at volume 8
  EXPECT_EQ(left(out, f16), (136 - 1 + 17) * UNIT / 4);  // the first one gave way
  EXPECT_EQ(left(out, f17), (136 - 1 - 2 + 17 + 18) * UNIT / 4);
}

TEST(SoundQueue, SixteenWaitAndTheSeventeenthIsRefused) {
  HeadlessRig rig("queue");
  std::vector<sb_sample*> e;
  for (int i = 0; i < 17; ++i) e.push_back(rig.effect(dc_bytes(50, static_cast<uint8_t>(128 + i + 1))));
  for (int i = 0; i < 16; ++i) ASSERT_EQ(sb_queue_sample(rig.lib, e[static_cast<size_t>(i)]), SB_SUCCESS) << i;
  EXPECT_EQ(sb_queue_sample(rig.lib, e[16]), SB_BUSY);
  EXPECT_EQ(sb_queue_length(rig.lib), 16);
  rig.frames(1);
  EXPECT_EQ(sb_queue_head(rig.lib), e[1]);  // 83 samples: the first head is done
  // Eleven frames make 916 samples, enough to play out the 16 * 50 = 800 queued.
  rig.frames(10);
  EXPECT_EQ(sb_queue_length(rig.lib), 0);
  // No frame runs after this, so the effect never reaches the recording and sample 800 stays
  // silent.
  EXPECT_EQ(sb_queue_sample(rig.lib, e[16]), SB_SUCCESS);  // room again
  const auto out = rig.recording();
  // The queue plays its entries back to back, across frame boundaries.
  for (size_t i = 0; i < 16 * 50; ++i) ASSERT_EQ(left(out, i), static_cast<int>(i / 50 + 1) * UNIT) << i;
  EXPECT_EQ(left(out, 16 * 50), 0);
}

TEST(SoundVolume, ScalesEachChannelByVOver32AndAppliesToCopiesSounding) {
  HeadlessRig rig("volume");
  sb_sample* e = rig.effect(dc_bytes(1000, 128 + 64));
  e->left_volume = 16;
  e->right_volume = 32;
  sb_mix_sample(rig.lib, e);
  rig.frames(1);
  // The same copy is still playing, so the new volumes must take effect from the next frame mixed.
  // The three frames begin at samples 0, 83 and 166.
  e->left_volume = 63;
  e->right_volume = 0;
  rig.frames(1);
  e->left_volume = 99;  // outside 0..63: held at the loudest
  rig.frames(1);
  const auto out = rig.recording();
  EXPECT_EQ(left(out, 0), 64 * UNIT / 2);
  EXPECT_EQ(right(out, 0), 64 * UNIT);
  EXPECT_EQ(left(out, 83), 64 * UNIT * 63 / 32);
  EXPECT_EQ(right(out, 83), 0);
  // Held at 63, the level is 4096 * 63 / 32 = 8064; a volume of 99 taken as it is would give
  // 12672.
  EXPECT_EQ(left(out, 166), 64 * UNIT * 63 / 32);
}

// Five copies at the loudest volume sum far beyond 16 bits: the limiter
// turns them down to just inside the range, neither wrapped nor cut flat
// at its ends.
TEST(SoundVolume, MixIsLimitedInsteadOfWrapping) {
  HeadlessRig rig("saturate");
  sb_sample* hi = rig.effect(dc_bytes(80, 255));
  sb_sample* lo = rig.effect(dc_bytes(100, 0));
  for (sb_sample* e : {hi, lo}) e->left_volume = e->right_volume = 63;
  for (int i = 0; i < 5; ++i) sb_mix_sample(rig.lib, hi);
  rig.frames(1);
  for (int i = 0; i < 5; ++i) sb_mix_sample(rig.lib, lo);
  rig.frames(2);
  const auto out = rig.recording();
  EXPECT_GT(left(out, 10), 32000);
  EXPECT_LT(left(out, 10), 32767);
  EXPECT_LT(left(out, 90), -32000);
  EXPECT_GT(left(out, 90), -32768);
}

TEST(SoundCue, EffectsOffTouchesNothing) {
  HeadlessRig rig("effects_off");
  Sound& s = rig.snd;
  s.effectflag = 0;
  s.leftvolum = s.rightvolum = 50;
  sb_sample* e = rig.effect(dc_bytes(100, 200));
  // These differ from the settings' 50, so a cue that wrote the volumes despite the flag would be
  // noticed.
  e->left_volume = 7;
  e->right_volume = 9;
  s.smpl[4] = e;
  mixingDemo(s, 4);
  EXPECT_EQ(s.cuecount, 0);
  EXPECT_EQ(e->left_volume, 7);
  EXPECT_EQ(e->right_volume, 9);
  EXPECT_EQ(sb_queue_length(rig.lib), 0);
  rig.frames(2);
  EXPECT_EQ(sb_voices_sounding(rig.lib), 0);
  for (int16_t v : rig.recording()) ASSERT_EQ(v, 0);
}

TEST(SoundCue, CueGivesTheSettingsVolumesToTheEffect) {
  HeadlessRig rig("cue_volume");
  Sound& s = rig.snd;
  s.leftvolum = s.rightvolum = 16;
  s.smpl[4] = rig.effect(dc_bytes(10, 128 + 64));
  mixingDemo(s, 4);
  EXPECT_EQ(s.smpl[4]->left_volume, 16);
  rig.frames(1);
  // Volume 16 halves each copy and the idle queue doubles the effect, which gives 4096.
  EXPECT_EQ(left(rig.recording(), 0), 2 * 64 * UNIT / 2);
}

TEST(SoundFree, FreeingAPlayingOrQueuedEffectSilencesIt) {
  HeadlessRig rig("free_playing");
  sb_sample* a = rig.effect(dc_bytes(500, 128 + 10));
  sb_sample* b = rig.effect(dc_bytes(500, 128 + 20));
  sb_queue_sample(rig.lib, a);
  sb_queue_sample(rig.lib, b);
  sb_mix_sample(rig.lib, a);
  rig.frames(1);
  EXPECT_EQ(sb_free_sample(rig.lib, a), SB_SUCCESS);
  EXPECT_EQ(sb_free_sample(rig.lib, a), SB_BAD_POINTER);
  EXPECT_EQ(sb_queue_head(rig.lib), b);  // the next one took over at once
  rig.frames(1);
  const auto out = rig.recording();
  // Both sums are 20 units but from different effects: first the two copies of a at 10 each, then
  // b alone. A copy of a left sounding would raise the second to 30.
  EXPECT_EQ(left(out, 0), 20 * UNIT);
  EXPECT_EQ(left(out, 83), 20 * UNIT);
}

}  // namespace
}  // namespace vs
