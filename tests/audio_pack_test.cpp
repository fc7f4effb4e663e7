// The data pack's sounds: the effects as WAV files, the module as a
// ProTracker file that libxmp plays to an end, and both fit for the
// game's 5000 Hz output.
#include <gtest/gtest.h>
#include <xmp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/audio_instruments.h"
#include "tools/audio_mod.h"
#include "tools/audio_module.h"
#include "tools/audio_pack.h"
#include "tools/audio_score.h"
#include "tools/audio_synth.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t le16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t le32(const Bytes& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }
uint32_t be16(const Bytes& b, size_t at) { return b[at] << 8 | b[at + 1]; }
std::string tag(const Bytes& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

struct Wav {
  std::string error;  // empty when the file is sound
  uint32_t format = 0, channels = 0, rate = 0, byte_rate = 0, align = 0, bits = 0;
  Bytes pcm;
};

Wav bad(const std::string& why) {
  Wav w;
  w.error = why;
  return w;
}

// Walks the RIFF chunks as a strict reader would.
Wav read_wav(const Bytes& f) {
  Wav w;
  if (f.size() < 12 || tag(f, 0) != "RIFF" || tag(f, 8) != "WAVE") return bad("no RIFF WAVE header");
  if (le32(f, 4) != f.size() - 8) return bad("RIFF size is not the file size");
  bool fmt = false;
  for (size_t at = 12; at + 8 <= f.size();) {
    const std::string id = tag(f, at);
    const size_t len = le32(f, at + 4);
    if (at + 8 + len > f.size()) return bad("chunk " + id + " runs past the end");
    if (id == "fmt ") {
      if (len < 16) return bad("short fmt chunk");
      w.format = le16(f, at + 8);
      w.channels = le16(f, at + 10);
      w.rate = le32(f, at + 12);
      w.byte_rate = le32(f, at + 16);
      w.align = le16(f, at + 20);
      w.bits = le16(f, at + 22);
      fmt = true;
    } else if (id == "data") {
      if (!fmt) return bad("data before fmt");
      w.pcm.assign(f.begin() + at + 8, f.begin() + at + 8 + len);
    }
    at += 8 + len + (len & 1);
  }
  if (!fmt || w.pcm.empty()) return bad("no fmt or no data");
  return w;
}

double level(uint8_t s) { return (s - 128) / 127.0; }

// Made once for the tests that only read it.
const Bytes& module_file() {
  static const Bytes f = vs::pack::make_module();
  return f;
}

// Share of the energy above `hz` (an 8th-order high-pass), 0..1.
double energy_above(const std::vector<double>& x, double hz, double rate) {
  auto hp = vs::pack::synth::Filter::highpass(8, hz, rate);
  double all = 0, high = 0;
  for (const double v : x) {
    const double h = hp.run(v);
    all += v * v;
    high += h * h;
  }
  return all > 0 ? high / all : 0;
}

struct EffectCase {
  const char* name;
  double min_seconds, max_seconds;
  int min_peak;  // in 8-bit steps from the midpoint
};

// Every cue sounds doubled and queues once more behind the effects ahead
// of it, 16 at most: the played ones stay short. The laser sounds on every
// volley (one every 8 frames, 133 ms, while fire is held), so it is over
// before the next one and quieter than what it hits; the explosion takes
// about a second with its tail.
constexpr EffectCase EFFECTS[] = {
    {"test1.wav", 0.02, 0.5, 40}, {"test3.wav", 0.02, 0.5, 40}, {"test4.wav", 0.02, 0.5, 40},
    {"th2.wav", 0.12, 0.18, 40},  {"l1.wav", 0.08, 0.12, 20},   {"thunder.wav", 0.8, 1.1, 40},
};

TEST(AudioPackEffects, AreMonoEightBitPcmWavFilesAt11000Hz) {
  for (const auto& c : EFFECTS) {
    SCOPED_TRACE(c.name);
    const Bytes f = vs::pack::make_effect(c.name);
    const Wav w = read_wav(f);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1u);
    EXPECT_EQ(w.channels, 1u);
    EXPECT_EQ(w.rate, 11000u);
    EXPECT_EQ(w.byte_rate, 11000u);
    EXPECT_EQ(w.align, 1u);
    EXPECT_EQ(w.bits, 8u);
    EXPECT_EQ(f.size(), 44 + w.pcm.size());  // the canonical layout, nothing after the data
    const double seconds = w.pcm.size() / 11000.0;
    EXPECT_GE(seconds, c.min_seconds);
    EXPECT_LE(seconds, c.max_seconds);
  }
}

TEST(AudioPackEffects, StartAndEndAtSilenceAndNeverClip) {
  for (const auto& c : EFFECTS) {
    SCOPED_TRACE(c.name);
    const Bytes pcm = read_wav(vs::pack::make_effect(c.name)).pcm;
    ASSERT_GT(pcm.size(), 16u);
    EXPECT_EQ(pcm.front(), 128);
    EXPECT_EQ(pcm.back(), 128);
    // A smooth attack and release: the first and last few samples stay
    // near the midpoint instead of jumping.
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_LE(std::abs(pcm[i] - 128), 12) << "sample " << i;
      EXPECT_LE(std::abs(pcm[pcm.size() - 1 - i] - 128), 12) << "sample -" << i + 1;
    }
    const auto [lo, hi] = std::minmax_element(pcm.begin(), pcm.end());
    EXPECT_GT(*lo, 0);
    EXPECT_LT(*hi, 255);
    EXPECT_GE(std::max(128 - *lo, *hi - 128), c.min_peak) << "too quiet";
  }
}

TEST(AudioPackEffects, KeepTheirContentBelowTheGamesOutputBand) {
  for (const auto& c : EFFECTS) {
    SCOPED_TRACE(c.name);
    std::vector<double> x;
    for (const uint8_t s : read_wav(vs::pack::make_effect(c.name)).pcm) x.push_back(level(s));
    // Above 2.5 HZ a 5000 Hz output can only alias.
    EXPECT_LT(energy_above(x, 2700.0, 11000.0), 0.005);
  }
}

double rms_db(const Bytes& pcm, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += level(pcm[i]) * level(pcm[i]);
  return 10 * std::log10(sum / static_cast<double>(to - from) + 1e-12);
}

TEST(AudioPackEffects, FitHowTheGamePlaysThem) {
  const Bytes laser = read_wav(vs::pack::make_effect("l1.wav")).pcm;
  const Bytes hit = read_wav(vs::pack::make_effect("th2.wav")).pcm;
  const Bytes boom = read_wav(vs::pack::make_effect("thunder.wav")).pcm;
  // The laser, on every volley, sits well under what it is fired at.
  EXPECT_LT(rms_db(laser, 0, laser.size()), rms_db(hit, 0, hit.size()) - 6);
  EXPECT_LT(rms_db(laser, 0, laser.size()), rms_db(boom, 0, boom.size()) - 6);
  // The explosion has its weight at once and dies fast: its last 100 ms
  // lie 24 dB under its first.
  const size_t tenth = 1100;
  EXPECT_LT(rms_db(boom, boom.size() - tenth, boom.size()), rms_db(boom, 0, tenth) - 24);
}

TEST(AudioPackEffects, OtherNamesGiveNothing) {
  for (const char* name : {"", "l1", "L1.WAV", "./l1.wav", "deatmetl.mod", "test2.wav"})
    EXPECT_TRUE(vs::pack::make_effect(name).empty()) << name;
}

TEST(AudioPack, TwoCallsGiveIdenticalBytes) {
  for (const auto& c : EFFECTS) EXPECT_EQ(vs::pack::make_effect(c.name), vs::pack::make_effect(c.name)) << c.name;
  EXPECT_EQ(vs::pack::make_module(), vs::pack::make_module());
}

// ---- the module's layout, read back as a ProTracker player reads it ----

struct ModLayout {
  int song_length = 0;
  int patterns = 0;
  std::vector<int> order;
  std::vector<size_t> sample_bytes;            // per instrument 1..31
  std::vector<size_t> loop_start, loop_bytes;  // loop_bytes 0: played once
  std::vector<std::vector<int8_t>> data;
  std::vector<std::string> faults;
};

ModLayout read_mod(const Bytes& f) {
  ModLayout m;
  if (f.size() < 1084 || tag(f, 1080) != "M.K.") {
    m.faults.push_back("no M.K. header");
    return m;
  }
  size_t samples_total = 0;
  for (int i = 0; i < 31; ++i) {
    const size_t h = 20 + 30 * i;
    const size_t len = be16(f, h + 22), start = be16(f, h + 26), loop = be16(f, h + 28);
    m.sample_bytes.push_back(2 * len);
    m.loop_start.push_back(2 * start);
    m.loop_bytes.push_back(loop > 1 ? 2 * loop : 0);
    samples_total += 2 * len;
    if (f[h + 24] > 15) m.faults.push_back("finetune of sample " + std::to_string(i + 1));
    if (f[h + 25] > 64) m.faults.push_back("volume of sample " + std::to_string(i + 1));
    if (loop == 0 || (loop > 1 && start + loop > len)) m.faults.push_back("loop of sample " + std::to_string(i + 1));
  }
  m.song_length = f[950];
  if (m.song_length < 1 || m.song_length > 128) m.faults.push_back("song length");
  for (int i = 0; i < 128; ++i) {
    if (i < m.song_length) m.order.push_back(f[952 + i]);
    m.patterns = std::max(m.patterns, f[952 + i] + 1);
  }
  if (f.size() != 1084 + 1024u * m.patterns + samples_total) {
    m.faults.push_back("file size does not match patterns and samples");
    return m;
  }
  size_t at = 1084 + 1024u * m.patterns;
  for (const size_t len : m.sample_bytes) {
    m.data.emplace_back(f.begin() + at, f.begin() + at + len);
    at += len;
  }
  return m;
}

struct Note {
  int position, row, channel;
  uint16_t period;
  int sample, effect, param;
};

// Every cell of the song, in play order.
std::vector<Note> song_cells(const Bytes& f, const ModLayout& m) {
  std::vector<Note> cells;
  for (size_t pos = 0; pos < m.order.size(); ++pos)
    for (int row = 0; row < 64; ++row)
      for (int ch = 0; ch < 4; ++ch) {
        const size_t at = 1084 + 1024u * m.order[pos] + 16u * row + 4u * ch;
        cells.push_back({static_cast<int>(pos), row, ch, static_cast<uint16_t>((f[at] & 0x0f) << 8 | f[at + 1]),
                         (f[at] & 0xf0) | f[at + 2] >> 4, f[at + 2] & 0x0f, f[at + 3]});
      }
  return cells;
}

TEST(AudioPackModule, TheScoreHasNoNotationFaults) {
  for (const auto& e : vs::pack::tune_errors()) ADD_FAILURE() << e;
}

TEST(AudioPackModule, IsAConsistentFourChannelProTrackerFile) {
  const Bytes& f = module_file();
  const ModLayout m = read_mod(f);
  for (const auto& fault : m.faults) ADD_FAILURE() << fault;
  ASSERT_TRUE(m.faults.empty());
  EXPECT_LE(m.patterns, 64);
  int used_samples = 0;
  for (const size_t b : m.sample_bytes) used_samples += b > 0;
  EXPECT_GE(used_samples, 8) << "drums, bass, guitar and lead need their own samples";

  std::set<int> played;
  for (const Note& n : song_cells(f, m)) {
    SCOPED_TRACE("position " + std::to_string(n.position) + " row " + std::to_string(n.row) + " channel " +
                 std::to_string(n.channel));
    if (n.period) {
      EXPECT_GE(vs::pack::mod::note_of(n.period), 0) << "period " << n.period;
    }
    if (n.sample) {
      ASSERT_LE(n.sample, 31);
      EXPECT_GT(m.sample_bytes[n.sample - 1], 0u) << "an empty sample is played";
      played.insert(n.sample);
    }
    // The song must end where it ends: no position jump at all, and
    // pattern breaks only to a valid row of the next pattern.
    EXPECT_NE(n.effect, 0xB);
    if (n.effect == 0xD) {
      EXPECT_LT((n.param >> 4) * 10 + (n.param & 15), 64);
    }
    if (n.effect == 0xC) {
      EXPECT_LE(n.param, 64);
    }
  }
  EXPECT_EQ(static_cast<int>(played.size()), used_samples) << "every sample stored is played";
}

TEST(AudioPackModule, SamplesStartSilentAndLoopWithoutASeam) {
  const ModLayout m = read_mod(module_file());
  ASSERT_TRUE(m.faults.empty());
  for (size_t i = 0; i < m.data.size(); ++i) {
    const auto& d = m.data[i];
    if (d.empty()) continue;
    SCOPED_TRACE("sample " + std::to_string(i + 1));
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[1], 0);
    EXPECT_GT(*std::min_element(d.begin(), d.end()), -128) << "clipped";
    if (m.loop_bytes[i] == 0) {
      EXPECT_LE(std::abs(d.back()), 2) << "a sample played once must die away";
      continue;
    }
    // Across the joint the wave steps no further than it does inside.
    const size_t a = m.loop_start[i], b = a + m.loop_bytes[i];
    int inside = 0;
    for (size_t j = a; j + 1 < b; ++j) inside = std::max(inside, std::abs(d[j + 1] - d[j]));
    EXPECT_LE(std::abs(d[a] - d[b - 1]), inside);
    EXPECT_GE(m.loop_bytes[i], 1000u) << "a loop this short buzzes";
  }
}

// libxmp, the player behind the game's music, over the generated file.
class Player {
public:
  explicit Player(const Bytes& f) : ctx_(xmp_create_context()) {
    loaded_ = xmp_load_module_from_memory(ctx_, f.data(), static_cast<long>(f.size())) == 0;
  }
  ~Player() {
    if (loaded_) xmp_release_module(ctx_);
    xmp_free_context(ctx_);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  bool loaded() const { return loaded_; }
  xmp_module_info info() {
    xmp_module_info mi{};
    xmp_get_module_info(ctx_, &mi);
    return mi;
  }

  struct Run {
    double seconds = 0;
    bool went_back = false;
    int peak = 0;
    std::vector<double> mono;
    double left = 0, right = 0;  // energy of each side
  };
  // Plays once through to the end of the song: all channels, or one alone.
  Run play(int rate, int solo = -1) {
    Run r;
    xmp_start_player(ctx_, rate, 0);
    if (solo >= 0)
      for (int ch = 0; ch < 4; ++ch) xmp_channel_mute(ctx_, ch, ch != solo);
    xmp_frame_info fi{};
    int last_pos = 0;
    while (xmp_play_frame(ctx_) == 0) {
      xmp_get_frame_info(ctx_, &fi);
      if (fi.loop_count > 0) break;
      r.went_back |= fi.pos < last_pos;
      last_pos = fi.pos;
      const auto* s = static_cast<const int16_t*>(fi.buffer);
      for (int i = 0; i + 1 < fi.buffer_size / 2; i += 2) {
        r.peak = std::max({r.peak, std::abs(s[i]), std::abs(s[i + 1])});
        r.mono.push_back((s[i] + s[i + 1]) / 65536.0);
        r.left += static_cast<double>(s[i]) * s[i];
        r.right += static_cast<double>(s[i + 1]) * s[i + 1];
      }
      if (r.mono.size() > 200u * rate) break;  // more than three minutes: it never ends
    }
    xmp_end_player(ctx_);
    r.seconds = static_cast<double>(r.mono.size()) / rate;
    return r;
  }

private:
  xmp_context ctx_;
  bool loaded_ = false;
};

TEST(AudioPackModule, LibxmpPlaysFourChannelsToAnEndInOneToThreeMinutes) {
  Player p(module_file());
  ASSERT_TRUE(p.loaded());
  const xmp_module_info mi = p.info();
  EXPECT_EQ(mi.mod->chn, 4);
  EXPECT_EQ(mi.num_sequences, 1);
  const int ms = mi.seq_data[0].duration;
  EXPECT_GE(ms, 60000);
  EXPECT_LE(ms, 180000);

  // At the game's rate: it plays forward to its end, in the time libxmp
  // announced, loud but without clipping.
  const Player::Run run = p.play(5000);
  EXPECT_FALSE(run.went_back);
  EXPECT_NEAR(run.seconds, ms / 1000.0, 1.0);
  EXPECT_LT(run.peak, 32000);
  EXPECT_GT(run.peak, 12000);
}

// A song that stays at one loudness from start to end reads as a loop:
// the sections must rise and fall (the verses and the breakdown lie back,
// the choruses and solos come forward), and somewhere the song builds,
// bar by bar, into what follows.
TEST(AudioPackModule, LoudnessMovesWithTheSections) {
  Player p(module_file());
  ASSERT_TRUE(p.loaded());
  const Player::Run run = p.play(5000);
  const size_t bar = 16 * 500;  // sixteen rows of 0.1 s at 5000 Hz
  const auto level = [&](size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n; ++i) sum += run.mono[i] * run.mono[i];
    return 10 * std::log10(sum / static_cast<double>(n) + 1e-12);
  };
  std::vector<double> orders;
  for (size_t at = 0; at + 4 * bar <= run.mono.size(); at += 4 * bar) orders.push_back(level(at, 4 * bar));
  ASSERT_GE(orders.size(), 8u);
  const auto [quiet, loud] = std::minmax_element(orders.begin(), orders.end());
  EXPECT_GE(*loud - *quiet, 5.0) << "the sections all sound alike";
  bool builds = false;
  for (size_t at = 0; at + 4 * bar <= run.mono.size(); at += 4 * bar) {
    double bars[4];
    for (size_t b = 0; b < 4; ++b) bars[b] = level(at + b * bar, bar);
    builds |= bars[0] < bars[1] && bars[1] < bars[2] && bars[2] < bars[3] && bars[3] - bars[0] >= 4.0;
  }
  EXPECT_TRUE(builds) << "no section climbs bar by bar";
}

TEST(AudioPackModule, KeepsItsContentBelowTheGamesOutputBand) {
  Player p(module_file());
  ASSERT_TRUE(p.loaded());
  // Rendered at 22050 Hz, the tune itself shows what a 5000 Hz output
  // would fold back: little may lie above 2.5 HZ.
  const Player::Run run = p.play(22050);
  EXPECT_LT(energy_above(run.mono, 2700.0, 22050.0), 0.01);
  // And the lower band carries the music: not all bass.
  const double mids = energy_above(run.mono, 400.0, 22050.0);
  EXPECT_GT(mids, 0.1);
  EXPECT_GT(energy_above(run.mono, 150.0, 22050.0), 0.6) << "too much weight under 150 Hz";
}

// Channels 1 and 4 of a MOD play hard left, 2 and 3 hard right: the drums
// (channel 1) and the bass (2) are panned to the middle by the song's first
// row, beside the tempo; the whole tune stays balanced.
TEST(AudioPackModule, DrumsAndBassSoundFromTheMiddle) {
  const Bytes& f = module_file();
  const ModLayout m = read_mod(f);
  ASSERT_TRUE(m.faults.empty());
  std::vector<Note> first_row;
  for (const Note& n : song_cells(f, m))
    if (n.position == 0 && n.row == 0) first_row.push_back(n);
  ASSERT_EQ(first_row.size(), 4u);
  for (const int ch : {0, 1}) {
    EXPECT_EQ(first_row[ch].effect, 0xE) << "channel " << ch + 1;
    EXPECT_EQ(first_row[ch].param, 0x88) << "channel " << ch + 1;
  }
  std::set<int> tempo;
  for (const Note& n : first_row)
    if (n.effect == 0xF) tempo.insert(n.param);
  EXPECT_EQ(tempo, (std::set<int>{6, 150}));

  Player p(f);
  ASSERT_TRUE(p.loaded());
  for (const int ch : {0, 1}) {
    const Player::Run solo = p.play(5000, ch);
    EXPECT_NEAR(solo.left / solo.right, 1.0, 0.02) << "channel " << ch + 1;
  }
  const Player::Run all = p.play(5000);
  EXPECT_NEAR(10 * std::log10(all.left / all.right), 0.0, 2.0);
}

// Each sample is stored at full scale, and the zones of one instrument at
// one level, so a line does not jump where it crosses into the next zone.
TEST(AudioPackModule, SamplesAreNormalisedAndZonesLevelled) {
  const Bytes& f = module_file();
  const ModLayout m = read_mod(f);
  ASSERT_TRUE(m.faults.empty());
  std::map<std::string, std::vector<double>> zone_rms;
  int loudest_of_all = 0;
  for (size_t i = 0; i < m.data.size(); ++i) {
    const auto& d = m.data[i];
    if (d.empty()) continue;
    double sum = 0;
    int peak = 0;
    for (const int8_t x : d) {
      sum += static_cast<double>(x) * x;
      peak = std::max(peak, std::abs(static_cast<int>(x)));
    }
    loudest_of_all = std::max(loudest_of_all, peak);
    const std::string name(f.begin() + 20 + 30 * static_cast<long>(i), f.begin() + 20 + 30 * static_cast<long>(i) + 22);
    zone_rms[name.c_str()].push_back(10 * std::log10(sum / static_cast<double>(d.size())));
  }
  EXPECT_EQ(loudest_of_all, 127);
  for (const auto& [name, levels] : zone_rms) {
    SCOPED_TRACE(name);
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*hi - *lo, 0.5);
  }
}

// ---- the writer and the notation, on small fixtures ----

TEST(AudioPackModule, WriterStoresExactlyThePatternsTheOrderNames) {
  using vs::pack::mod::Module;
  struct Case {
    std::vector<uint8_t> order;
    int patterns_made;
    int stored;
  };
  const Case cases[] = {
      {{0}, 3, 1},        // unplayed patterns are left out: readers count from the order
      {{0, 2, 1}, 3, 3},  // the highest entry decides
      {{0, 7}, 2, 1},     // a missing pattern becomes the first one
  };
  for (const auto& c : cases) {
    Module m;
    m.patterns.resize(c.patterns_made);
    m.order = c.order;
    m.samples[0].data.assign(101, 5);  // odd: the last byte is dropped
    m.samples[0].loop_start = 40;
    m.samples[0].loop_length = 500;  // past the end: cut to it
    const Bytes f = vs::pack::mod::write(m);
    const ModLayout r = read_mod(f);
    EXPECT_TRUE(r.faults.empty()) << (r.faults.empty() ? "" : r.faults[0]);
    EXPECT_EQ(r.patterns, c.stored);
    EXPECT_EQ(r.sample_bytes[0], 100u);
    EXPECT_EQ(be16(f, 20 + 26) * 2 + be16(f, 20 + 28) * 2, 100u);
  }
}

TEST(AudioPackModule, NotationFaultsAreReported) {
  const vs::pack::Bank bank = vs::pack::make_bank();
  const char* drums = "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h.";
  const char* rest =
      ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
      ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . .";
  struct Case {
    const char* what;
    vs::pack::Section s;
    bool faulty;
  };
  const Case cases[] = {
      {"sound", {"t", drums, rest, rest, rest}, false},
      {"short bar",
       {"t", "k.h.s.h.k.k.s.h | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h.", rest, rest, rest},
       true},
      {"three bars",
       {"t", "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h.k.h.s.h.k.k.s.h.", rest, rest, rest},
       true},
      {"unknown drum",
       {"t", "x.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h.", rest, rest, rest},
       true},
      {"bass too low",
       {"t", drums,
        "C0 . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
        ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . .",
        rest, rest},
       true},
      {"lead too high",
       {"t", drums, rest, rest,
        "E6 . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
        ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . ."},
       true},
      {"muted lead",
       {"t", drums, rest, rest,
        "e4 . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
        ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . ."},
       true},
      {"slide out of zone",
       {"t", drums, rest, rest,
        "E3 . . . /E4 . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
        ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . ."},
       true},
      {"loud",
       {"t", drums,
        "E1:80 . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
        ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . .",
        rest, rest},
       true},
  };
  for (const auto& c : cases) EXPECT_EQ(!vs::pack::build_section(bank, c.s).errors.empty(), c.faulty) << c.what;
}

TEST(AudioPackModule, ZonesPlaceNotesOnTheirOwnSample) {
  const vs::pack::Bank bank = vs::pack::make_bank();
  // The lead's zones start at E3, A3, D4 and G4: a note plays on the zone
  // at or below it, so a zone's sample never plays far above its pitch.
  const auto e3 = vs::pack::place(bank.lead, 52), g3 = vs::pack::place(bank.lead, 55),
             a3 = vs::pack::place(bank.lead, 57), b4 = vs::pack::place(bank.lead, 71);
  EXPECT_EQ(e3.sample, g3.sample);
  EXPECT_EQ(e3.note, vs::pack::mod::MIDDLE_C);
  EXPECT_EQ(g3.note, vs::pack::mod::MIDDLE_C + 3);
  EXPECT_NE(a3.sample, e3.sample);
  EXPECT_EQ(a3.note, vs::pack::mod::MIDDLE_C);
  EXPECT_EQ(b4.note, vs::pack::mod::MIDDLE_C + 4);
  EXPECT_EQ(vs::pack::place(bank.lead, 72).note, -1);
}

}  // namespace
