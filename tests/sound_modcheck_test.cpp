// The module check: what libxmp is given, and that a module cut short plays
// only the data it holds.
#include <gtest/gtest.h>

#include <functional>

#include "sound/modcheck.h"
#include "sound/sound.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

using test::HeadlessRig;

uint8_t* sample_header(std::vector<uint8_t>& m, int i) {
  return m.data() + MOD_SAMPLE_HEADERS + static_cast<size_t>(i) * MOD_SAMPLE_HEADER_BYTES;
}
unsigned word(const uint8_t* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }
void set_word(uint8_t* p, unsigned v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

// Like a crafted "deatmetl.mod": 2108 bytes, the header and one pattern and
// no sample data, while sample 1 claims 65535 words (128 KiB) with a loop.
// Every row plays sample 1 on channel 0 with ProTracker's "invert loop"
// (EFx), which makes libxmp 4.5 write through a loop that lies past the
// data it holds (SIGSEGV in xmp_play_frame when given the file as it is).
std::vector<uint8_t> crafted_module() {
  std::vector<uint8_t> m = test::mod_file(1, 64, 0);
  m.resize(MOD_PATTERNS + 1024);
  uint8_t* h = sample_header(m, 0);
  set_word(h + 22, 65535);
  h[24] = 8;   // finetune
  h[25] = 53;  // volume
  set_word(h + 26, 2);
  set_word(h + 28, 2);
  for (size_t row = 0; row < 64; ++row) {
    uint8_t* c = m.data() + MOD_PATTERNS + 16 * row;
    c[0] = 0x06;  // period 1666
    c[1] = 0x82;
    c[2] = 0x1E;  // sample 1, effect E
    c[3] = 0xFC;  // F: invert loop, at speed C
  }
  return m;
}

TEST(ModCheck, TheCraftedModuleIsClampedToNoDataAndPlaysSilentlyToItsEnd) {
  const std::vector<uint8_t> m = crafted_module();
  ASSERT_EQ(m.size(), 2108u);
  int clamped = 0;
  auto safe = safe_mod_copy(m, &clamped);
  ASSERT_TRUE(safe);
  EXPECT_EQ(clamped, 1);
  EXPECT_EQ(word(sample_header(*safe, 0) + 22), 0u);  // nothing of it is in the file
  EXPECT_EQ(word(sample_header(*safe, 0) + 28), 1u);  // and it does not loop

  HeadlessRig rig("modcheck_crafted");
  sb_mod_file* mod = sb_load_mod_memory(rig.lib, m.data(), m.size());
  ASSERT_NE(mod, nullptr) << rig.lib.sb_mod_error;
  sb_mod_play(rig.lib, mod);
  int frames = 0;
  while (rig.lib.sb_mod_active != 0 && frames < 2000) {
    rig.frames(1);
    ++frames;
  }
  EXPECT_LT(frames, 2000);  // 64 rows at speed 6: the song ends
  const auto out = rig.recording();
  ASSERT_FALSE(out.empty());
  for (int16_t s : out) ASSERT_EQ(s, 0);  // no sample data, so nothing is heard
}

TEST(ModCheck, ASampleCutShortKeepsItsDataAndALoopThatFits) {
  std::vector<uint8_t> m = test::mod_file(1, 4, 64);  // 32 words of wave, looped whole
  m.resize(m.size() - 24);                            // the last 12 words missing
  int clamped = 0;
  auto safe = safe_mod_copy(m, &clamped);
  ASSERT_TRUE(safe);
  EXPECT_EQ(clamped, 1);
  EXPECT_EQ(word(sample_header(*safe, 0) + 22), 20u);
  EXPECT_EQ(word(sample_header(*safe, 0) + 26), 0u);
  EXPECT_EQ(word(sample_header(*safe, 0) + 28), 20u);
  // The rest of the file is untouched.
  EXPECT_TRUE(std::equal(safe->begin() + MOD_SONG_LENGTH, safe->end(), m.begin() + MOD_SONG_LENGTH));
}

TEST(ModCheck, WholeModulesPassUnchanged) {
  for (const auto& m : {test::mod_file(), test::mod_file(3, 64, 2000)}) {
    int clamped = -1;
    auto safe = safe_mod_copy(m, &clamped);
    ASSERT_TRUE(safe);
    EXPECT_EQ(clamped, 0);
    EXPECT_EQ(*safe, m);
  }
}

struct BadCase {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> spoil;
};

TEST(ModCheck, WhatCannotBeMadeSafeIsABadModFile) {
  const BadCase cases[] = {
      {"shorter than the header", [](auto& m) { m.resize(MOD_PATTERNS - 1); }},
      {"no signature", [](auto& m) { std::copy_n("ABCD", 4, m.begin() + MOD_SIGNATURE); }},
      {"an XM header", [](auto& m) { std::copy_n("Extended Module: ", 17, m.begin()); }},
      {"no song", [](auto& m) { m[MOD_SONG_LENGTH] = 0; }},
      {"a pattern past the end of the file", [](auto& m) { m[MOD_ORDERS + 100] = 9; }},
      {"an order that is no pattern number", [](auto& m) { m[MOD_ORDERS + 1] = 200; }},
      {"patterns cut short", [](auto& m) { m.resize(MOD_PATTERNS + 2 * 1024 - 1); }},
  };
  for (const BadCase& c : cases) {
    std::vector<uint8_t> m = test::mod_file(2, 4);
    c.spoil(m);
    EXPECT_FALSE(safe_mod_copy(m)) << c.what;
    HeadlessRig rig("modcheck_bad");
    EXPECT_EQ(sb_load_mod_memory(rig.lib, m.data(), m.size()), nullptr) << c.what;
    EXPECT_STREQ(rig.lib.sb_mod_error, "Bad .MOD file!") << c.what;
  }
}

TEST(ModCheck, ChannelsFollowTheSignature) {
  const std::pair<const char*, int> cases[] = {{"M.K.", 4},  {"FLT4", 4},  {"6CHN", 6}, {"8CHN", 8},
                                               {"12CH", 12}, {"32CH", 32}, {"33CH", 0}, {"0CHN", 0}};
  for (const auto& [sig, channels] : cases) {
    std::vector<uint8_t> m = test::mod_file();
    std::copy_n(sig, 4, m.begin() + MOD_SIGNATURE);
    EXPECT_EQ(mod_channels(m), channels) << sig;
  }
}

TEST(ModCheck, UnplayedOrderEntriesThatAreNoPatternAreZeroedInTheCopy) {
  std::vector<uint8_t> m = test::mod_file(2, 4);
  m[MOD_ORDERS + 5] = 0xFF;  // past the song of two positions
  auto safe = safe_mod_copy(m);
  ASSERT_TRUE(safe);
  EXPECT_EQ((*safe)[MOD_ORDERS + 5], 0);
}

}  // namespace
}  // namespace vs
