// Effect files: the WAV reader on good and hostile files, the load errors
// and the quality of the rate conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "sound/resample.h"
#include "sound/wav.h"
#include "tests/sound_fixtures.h"

namespace vs {
namespace {

using test::put16;
using test::put32;
using test::wav_file;

// WAV files are built in memory, damaged on purpose and given to read_wav, which must return
// unsigned 8-bit mono samples or the right error; the same errors are then checked as texts
// through sb_load_sample. The rate conversion is judged by measurement: tone makes a sine,
// resample_u8 converts it and level_at tells how much of a frequency is left. A second check
// compares resample_u8 byte for byte with resample_u8_direct. The random inputs come from fixed
// seeds, so a failing round can be repeated.
std::vector<uint8_t> le16s(std::initializer_list<int> v) {
  std::vector<uint8_t> b;
  for (int x : v) put16(b, static_cast<uint32_t>(x));
  return b;
}

TEST(SoundWav, ConvertsEveryPcmFormToUnsigned8BitMono) {
  std::vector<uint8_t> f32;
  for (float x : {0.5f, -0.5f}) {
    // memcpy takes the float's bit pattern without breaking the aliasing rules; format tag 3 in
    // the table below marks IEEE float samples.
    uint32_t u;
    std::memcpy(&u, &x, 4);
    put32(f32, u);
  }
  // Wider samples are signed and keep their top 8 bits, moved up by 128: 0x4000 is 16384, / 256 =
  // 64, + 128 = 192, and 0xC000 is -16384, which gives 64. Floats scale by 128, so 0.5 is 192 too.
  // Stereo gives one value per frame, (10 + 30) / 2 = 20. A data chunk of no bytes is valid and
  // gives no samples.
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    std::vector<uint8_t> pcm;
  } cases[] = {
      {"8-bit mono", wav_file({0, 128, 255}), {0, 128, 255}},
      {"8-bit stereo averaged", wav_file({10, 30, 100, 100}, 2, 8), {20, 100}},
      {"16-bit", wav_file(le16s({0, 0x4000, 0xC000, 0x7FFF}), 1, 16), {128, 192, 64, 255}},
      {"24-bit", wav_file({0, 0, 0x40, 0, 0, 0xC0}, 1, 24), {192, 64}},
      {"32-bit float", wav_file(f32, 1, 32, 3), {192, 64}},
      {"empty data", wav_file({}), {}},
  };
  for (const auto& c : cases) {
    const WavResult r = read_wav(c.file.data(), c.file.size());
    EXPECT_EQ(r.error, WavError::none) << c.what;
    EXPECT_EQ(r.pcm, c.pcm) << c.what;
  }
}

TEST(SoundWav, SkipsOtherChunksAndKeepsTheFramesOfATruncatedDataChunk) {
  std::vector<uint8_t> f = wav_file({1, 2, 3, 4, 5, 6});
  // A LIST chunk of odd size (padded) in front of fmt.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 12 is just behind the RIFF header and its WAVE tag. The chunk's size says 3, but chunks
  // start at even offsets, so a reader that skips 3 bytes instead of 4 would miss the fmt tag.
  f.insert(f.begin() + 12, list.begin(), list.end());
  WavResult r = read_wav(f.data(), f.size());
  EXPECT_EQ(r.pcm, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  // The data chunk still claims 6 bytes while 4 are there. The reader has to go by the smaller
  // number.
  f.resize(f.size() - 2);  // a recorder stopped early
  r = read_wav(f.data(), f.size());
  EXPECT_EQ(r.error, WavError::none);
  EXPECT_EQ(r.pcm, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(SoundWav, HostileFilesAreRefusedWithoutReadingPastThem) {
  const auto good = wav_file({10, 20, 30, 40}, 1, 16);
  // Overwrites bytes in place and keeps the length. at() throws if a patch would run past the end,
  // so a wrong offset in the table cannot go unnoticed.
  const auto patched = [&](size_t at, const std::vector<uint8_t>& bytes) {
    auto f = good;
    for (size_t i = 0; i < bytes.size(); ++i) f.at(at + i) = bytes[i];
    return f;
  };
  const auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)); };
  // Broken structure gives not_wav, while a readable fmt chunk with unusable values gives
  // invalid_format. Offsets are those of the plain header: fmt size at 16, format tag at 20,
  // channels at 22, block align at 32, bits at 34, the data tag at 36. One 16-bit channel needs a
  // block align of 2, so 200 contradicts it. The size of 4 GiB also catches an offset sum that
  // wraps at 32 bits.
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    WavError error;
  } cases[] = {
      {"empty", {}, WavError::not_wav},
      {"RIFF only", cut(4), WavError::not_wav},
      {"not RIFF", patched(0, {'R', 'I', 'F', 'X'}), WavError::not_wav},
      {"not WAVE", patched(8, {'A', 'V', 'I', ' '}), WavError::not_wav},
      {"header only", cut(12), WavError::not_wav},
      {"fmt cut short", cut(30), WavError::not_wav},
      {"fmt claims 4 GiB", patched(16, {0xff, 0xff, 0xff, 0xff}), WavError::not_wav},
      {"fmt too small", patched(16, {8, 0, 0, 0}), WavError::not_wav},
      {"no data chunk", patched(36, {'j', 'u', 'n', 'k'}), WavError::not_wav},
      {"ADPCM", patched(20, {2, 0}), WavError::invalid_format},
      {"mu-law", patched(20, {7, 0}), WavError::invalid_format},
      {"no channels", patched(22, {0, 0}), WavError::invalid_format},
      {"12 bits", patched(34, {12, 0}), WavError::invalid_format},
      {"block align lies", patched(32, {200, 0}), WavError::invalid_format},
  };
  for (const auto& c : cases) {
    // An exact-size heap copy, so that a read past the end is caught by
    // the sanitizers and memory checkers.
    std::vector<uint8_t> exact(c.file);
    exact.shrink_to_fit();
    // For the empty case data() may be null, so the reader must look at the size before it touches
    // the bytes.
    const WavResult r = read_wav(exact.data(), exact.size());
    EXPECT_EQ(r.error, c.error) << c.what;
  }
}

// Random damage to good files of every form: each read stays inside the
// bytes (an exact-size copy, so memory checkers see any overrun) and never
// gives more frames than the bytes could hold.
TEST(SoundWav, DamagedFilesNeverLeadOutsideTheirBytes) {
  const std::vector<std::vector<uint8_t>> seeds = {
      wav_file(std::vector<uint8_t>(40, 100)), wav_file(std::vector<uint8_t>(40, 7), 2, 16),
      wav_file(std::vector<uint8_t>(48, 1), 2, 24), wav_file(std::vector<uint8_t>(48, 3), 1, 32, 3)};
  uint32_t rng = 12345;
  const auto next = [&] { return rng = rng * 1664525u + 1013904223u; };
  for (int round = 0; round < 4000; ++round) {
    // Each round damages a fresh copy, so hits do not build up and f is not empty when its size is
    // used as a divisor.
    std::vector<uint8_t> f = seeds[static_cast<size_t>(round) % seeds.size()];
    const int hits = 1 + static_cast<int>(next() % 4);
    for (int h = 0; h < hits; ++h) f[next() % f.size()] = static_cast<uint8_t>(next() >> 24);
    // About every third file is also cut, to a length from 0 to one byte less than it had.
    if (next() % 3 == 0) f.resize(next() % f.size());
    f.shrink_to_fit();
    const WavResult r = read_wav(f.data(), f.size());
    // A refusal is as good as a result here. An accepted file gives one byte per frame, and a
    // frame takes at least one byte of the file.
    if (r.error == WavError::none) {
      ASSERT_LE(r.pcm.size(), f.size()) << round;
    }
  }
}

TEST(SoundWav, LoadErrorsGiveTheLibraryTexts) {
  test::HeadlessRig rig("wav_load");
  const auto dir = test::temp_dir("wav_load_files");
  test::write_file(dir / "broken.wav", {'R', 'I', 'F', 'F', 1, 2});
  test::write_file(dir / "adpcm.wav", wav_file({1, 2, 3, 4}, 1, 4, 2));
  test::write_file(dir / "good.wav", wav_file({1, 2, 3}));
  const struct {
    std::string name;
    int format;
    const char* text;
  } cases[] = {
      {"missing.wav", SB_FORMAT_WAV, "File not found!"},
      {"", SB_FORMAT_WAV, "File not found!"},  // the directory itself
      {"broken.wav", SB_FORMAT_WAV, "Not a valid .WAV file!"},
      {"adpcm.wav", SB_FORMAT_WAV, "Invalid file format!"},
      {"good.wav", SB_FORMAT_VOC, "Invalid file format!"},
  };
  for (const auto& c : cases) {
    // A placeholder text, so that the message of the case before cannot pass for this one's.
    std::snprintf(rig.lib.sb_digi_error, sizeof rig.lib.sb_digi_error, "-");
    EXPECT_EQ(sb_load_sample(rig.lib, (dir / c.name).string(), c.format), nullptr) << c.name;
    EXPECT_STREQ(rig.lib.sb_digi_error, c.text) << c.name;
  }
  // A good load also sets the defaults the mixer starts from: volume 32 on both sides and no
  // callback.
  sb_sample* s = sb_load_sample(rig.lib, (dir / "good.wav").string(), SB_FORMAT_WAV);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length, 3);
  EXPECT_EQ(s->bits, 8);
  EXPECT_EQ(s->left_volume, 32);
  EXPECT_EQ(s->right_volume, 32);
  EXPECT_EQ(s->callback, nullptr);
}

// A sine around the middle level 128. Up to an amp of 127 the values stay within a byte, from 1 to
// 255.
std::vector<uint8_t> tone(double hz, int rate, size_t n, double amp = 100) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<uint8_t>(std::lround(128 + amp * std::sin(2 * std::numbers::pi * hz * i / rate)));
  return v;
}

// Level of the frequency hz in s, by correlation over the middle part.
double level_at(const std::vector<uint8_t>& s, double hz, int rate) {
  double re = 0, im = 0;
  // Only the middle half is measured, since near the ends the filter reaches beyond the input. For
  // 5000 samples that is 1250 to 3750, which holds 500 whole periods of 1000 Hz at 5000 Hz.
  const size_t a = s.size() / 4, b = 3 * s.size() / 4;
  for (size_t i = a; i < b; ++i) {
    const double x = s[i] - 128.0, w = 2 * std::numbers::pi * hz * i / rate;
    re += x * std::cos(w);
    im += x * std::sin(w);
  }
  // Cosine and sine sums together make the result independent of the phase. A sine of amplitude A
  // over n samples sums to A n / 2, hence the factor 2: the tone of amp 100 reads as 100.
  return 2 * std::hypot(re, im) / static_cast<double>(b - a);
}

TEST(SoundResample, KeepsThePassbandAndRemovesWhatWouldAlias) {
  const auto low = tone(1000, 11000, 11000);
  const auto low5 = resample_u8(low.data(), low.size(), 11000, 5000);
  EXPECT_EQ(low5.size(), 5000u);
  EXPECT_NEAR(level_at(low5, 1000, 5000), 100, 3);
  // 4000 Hz is above the 2500 Hz that 5000 Hz can hold: nearest-sample
  // picking would fold it down to 1000 Hz at full level.
  const auto high = tone(4000, 11000, 11000);
  const auto high5 = resample_u8(high.data(), high.size(), 11000, 5000);
  EXPECT_LT(level_at(high5, 1000, 5000), 1.5);
  // Going up keeps the tone and adds no image at 11000 - 1000 Hz.
  const auto up = resample_u8(low.data(), low.size(), 11000, 22050);
  EXPECT_EQ(up.size(), 22050u);
  EXPECT_NEAR(level_at(up, 1000, 22050), 100, 3);
  EXPECT_LT(level_at(up, 10000, 22050), 1.5);
}

// The tabulated kernel gives the bytes of the direct form: random noise
// (every level, edges included), loud tones and clipping, short effects
// shorter than the kernel, at the rates the library can run at.
TEST(SoundResample, TabulatedKernelGivesTheDirectFormsBytes) {
  uint32_t seed = 7;
  // The seed carries on between calls, so the three noise inputs differ.
  const auto noise = [&](size_t n) {
    std::vector<uint8_t> v(n);
    for (auto& b : v) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<uint8_t>(seed >> 24);
    }
    return v;
  };
  const std::vector<std::vector<uint8_t>> inputs = {noise(20000),
                                                    noise(7),
                                                    noise(1),
                                                    tone(1000, 11000, 9000, 127),
                                                    tone(3000, 11000, 5000, 160),
                                                    std::vector<uint8_t>(3000, 255),
                                                    std::vector<uint8_t>(3000, 0)};
  // Rates below and above the source's 11000 Hz, and 11000 itself, where no change of rate is
  // needed.
  for (const int to : {5000, 8000, 11025, 22050, 44100, 45454, 11000}) {
    for (size_t i = 0; i < inputs.size(); ++i) {
      const auto& in = inputs[i];
      EXPECT_EQ(resample_u8(in.data(), in.size(), 11000, to), resample_u8_direct(in.data(), in.size(), 11000, to))
          << "input " << i << " to " << to << " Hz";
    }
  }
}

// The conversion makes a new record and leaves the source as it was, data included, so both can be
// used afterwards. A null source or a rate of 0 gives nullptr.
TEST(SoundResample, ConvertKeepsTheSourceAndCopiesItsSettings) {
  test::HeadlessRig rig("convert");
  const auto pcm = tone(500, 11000, 1101);
  sb_sample* s = sb_load_sample_memory(rig.lib, pcm.data(), pcm.size(), SB_FORMAT_RAW);
  s->left_volume = 20;
  s->right_volume = 40;
  sb_sample* c = sb_convert_frequency(rig.lib, s, 11000, 5000);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->length, 501);  // ceil(1101 * 5000 / 11000)
  EXPECT_EQ(c->left_volume, 20);
  EXPECT_EQ(c->right_volume, 40);
  EXPECT_EQ(s->length, 1101);
  EXPECT_EQ(std::vector<uint8_t>(s->data, s->data + s->length), pcm);
  EXPECT_EQ(sb_convert_frequency(rig.lib, nullptr, 11000, 5000), nullptr);
  EXPECT_EQ(sb_convert_frequency(rig.lib, s, 0, 5000), nullptr);
}

}  // namespace
}  // namespace vs
