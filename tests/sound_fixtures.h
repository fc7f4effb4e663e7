// Small synthetic sound files for the sound tests and benchmarks: WAV
// effects of any PCM form and tiny 4-channel ProTracker modules.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vs::test {

inline void put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
  put16(v, x & 0xffff);
  put16(v, x >> 16);
}
inline void put_tag(std::vector<uint8_t>& v, const char* t) { v.insert(v.end(), t, t + 4); }

// A RIFF WAV file: a fmt chunk of the given form and a data chunk of the
// given bytes.
inline std::vector<uint8_t> wav_file(const std::vector<uint8_t>& data, int channels = 1, int bits = 8, int tag = 1,
                                     int rate = 11000) {
  std::vector<uint8_t> v;
  put_tag(v, "RIFF");
  put32(v, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
  put_tag(v, "WAVE");
  put_tag(v, "fmt ");
  put32(v, 16);
  put16(v, static_cast<uint32_t>(tag));
  put16(v, static_cast<uint32_t>(channels));
  put32(v, static_cast<uint32_t>(rate));
  put32(v, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(v, static_cast<uint32_t>(channels * bits / 8));
  put16(v, static_cast<uint32_t>(bits));
  put_tag(v, "data");
  put32(v, static_cast<uint32_t>(data.size()));
  v.insert(v.end(), data.begin(), data.end());
  if (data.size() & 1) v.push_back(0);
  return v;
}

// n samples of 8-bit unsigned PCM, all `level` (128 is silence).
inline std::vector<uint8_t> dc_bytes(size_t n, uint8_t level) { return std::vector<uint8_t>(n, level); }

// One cell of a ProTracker pattern.
struct ModNote {
  int period = 0;  // 0: no note
  int sample = 0;  // 1..31, 0: none
  int effect = 0;
  int param = 0;
};

// A 4-channel "M.K." module. Sample 1 is a 8-bit square wave of `wave_len`
// bytes that loops; pattern p plays a note on channel 0 at row 0 with a
// period that tells the patterns apart (428 - 40 p) and breaks to the next
// position after `rows` rows. The song has `positions` positions playing
// patterns 0, 1, ... in order, so it lasts positions * rows * 6 ticks.
// A `later_speed` above 0 sets that speed (effect F) at the first row of
// every pattern but the first.
inline std::vector<uint8_t> mod_file(int positions = 2, int rows = 4, int wave_len = 64, int later_speed = 0) {
  std::vector<uint8_t> v(20, 0);
  const char title[] = "vshoot test";
  std::copy(title, title + sizeof title - 1, v.begin());
  for (int s = 0; s < 31; ++s) {
    std::vector<uint8_t> h(30, 0);
    if (s == 0) {
      h[0] = 'w';
      h[22] = static_cast<uint8_t>((wave_len / 2) >> 8);
      h[23] = static_cast<uint8_t>((wave_len / 2) & 0xff);
      h[25] = 64;                                         // volume
      h[28] = static_cast<uint8_t>((wave_len / 2) >> 8);  // loop over the whole wave
      h[29] = static_cast<uint8_t>((wave_len / 2) & 0xff);
    } else {
      h[29] = 1;
    }
    v.insert(v.end(), h.begin(), h.end());
  }
  v.push_back(static_cast<uint8_t>(positions));
  v.push_back(127);
  for (int i = 0; i < 128; ++i) v.push_back(static_cast<uint8_t>(i < positions ? i : 0));
  put_tag(v, "M.K.");
  for (int p = 0; p < positions; ++p) {
    std::vector<uint8_t> pat(64 * 4 * 4, 0);
    const auto cell = [&](int row, int ch, ModNote n) {
      uint8_t* c = &pat[static_cast<size_t>((row * 4 + ch) * 4)];
      c[0] = static_cast<uint8_t>((n.sample & 0xf0) | ((n.period >> 8) & 0x0f));
      c[1] = static_cast<uint8_t>(n.period & 0xff);
      c[2] = static_cast<uint8_t>(((n.sample & 0x0f) << 4) | (n.effect & 0x0f));
      c[3] = static_cast<uint8_t>(n.param);
    };
    cell(0, 0, {428 - 40 * p, 1, 0, 0});
    if (rows < 64) cell(rows - 1, 1, {0, 0, 0xD, 0});
    if (later_speed > 0 && p > 0) cell(0, 2, {0, 0, 0xF, later_speed});
    v.insert(v.end(), pat.begin(), pat.end());
  }
  for (int i = 0; i < wave_len; ++i) v.push_back(static_cast<uint8_t>(i < wave_len / 2 ? 100 : -100));
  return v;
}

inline void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_file(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A fresh empty directory under the system's temporary directory, of this
// process alone: test runs of other build trees on the machine may be
// going on at the same time.
inline std::filesystem::path temp_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() / ("vshoot_sound_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace vs::test

#include "sound/audio_output.h"
#include "sound/sound.h"

namespace vs::test {

// The samples of a 16-bit stereo WAV written by the library (interleaved).
inline std::vector<int16_t> read_recording(const std::filesystem::path& p) {
  const auto b = read_file(p);
  std::vector<int16_t> s;
  for (size_t i = 44; i + 1 < b.size(); i += 2) s.push_back(static_cast<int16_t>(b[i] | (b[i + 1] << 8)));
  return s;
}

// The game's sound (and its library) on the headless output at `rate`, recording everything it
// mixes; frames() runs the virtual clock, recording() ends the run and
// gives back what was mixed.
struct HeadlessRig {
  explicit HeadlessRig(const std::string& name, int rate = 5000) : lib(snd.sb), path(temp_dir(name) / "out.wav") {
    lib.make_output = make_headless_output;
    std::string why;
    record_ok = sb_record_to(lib, path.string(), &why);
    status = sb_install_driver(lib, rate);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) sb_end_frame(lib);
  }
  sb_sample* effect(const std::vector<uint8_t>& pcm) {
    return sb_load_sample_memory(lib, pcm.data(), pcm.size(), SB_FORMAT_RAW);
  }
  std::vector<int16_t> recording() {
    sb_uninstall_driver(lib);
    return read_recording(path);
  }

  Sound snd;  // the game's side, over lib
  SbLibrary& lib;
  std::filesystem::path path;
  bool record_ok = false;
  sb_status status = SB_FAILURE;
};

}  // namespace vs::test
