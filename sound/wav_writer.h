// Writes 16-bit stereo PCM to a WAV file as it comes (the --audio-out
// recording). The header is brought up to date about once a second of
// audio and at the end, so a run cut short still leaves a readable file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vs {

class WavWriter {
public:
  WavWriter() = default;
  ~WavWriter() { close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates or truncates the file. On failure returns false with the
  // system's reason in `why`.
  bool open(const std::string& path, std::string* why);
  void set_rate(int rate);
  void write(const int16_t* stereo, int frames);
  void close();
  bool is_open() const { return f_ != nullptr; }

private:
  void write_header();

  std::FILE* f_ = nullptr;
  int rate_ = 0;
  uint32_t frames_ = 0;
  uint32_t since_header_ = 0;
};

}  // namespace vs
