// Writes 16-bit stereo PCM to a WAV file as it comes (the --audio-out
// recording). In a regular file the header is brought up to date about
// once a second of audio and at the end, so a run cut short still leaves a
// readable file. A pipe or device gets one streaming header, its sizes
// marked unknown (0xFFFFFFFF, as streaming writers give them), and the
// samples after it: nothing is ever written twice into a stream, and a
// stream has no size limit. A file stops at the 4 GiB that a WAV's sizes
// can count (limit_reached() then tells it); it stays a whole WAV.
#pragma once

#include <cstdint>
#include <string>

#include "platform/outfile.h"

namespace vs {

// RIFF sizes are 32 bits: a file stops before the data chunk would
// overflow them (a stream's sizes are unknown, so it goes on).
constexpr uint32_t WAV_MAX_FRAMES = (0xFFFFFFFFu - 36u) / 4u;

class WavWriter {
public:
  explicit WavWriter(uint32_t max_frames = WAV_MAX_FRAMES) : max_frames_(max_frames) {}
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Opens the output (OutputFile). On failure returns false with the
  // system's reason in `why`.
  bool open(const std::string& path, std::string* why);
  // The output rate: the header goes out now, before the first samples.
  void set_rate(int rate);
  void write(const int16_t* stereo, int frames);
  // True when the whole recording reached the file (a failed one is removed).
  bool close();
  // A recording of a run that never started: closed and removed.
  void discard() { file_.discard(); }
  bool is_open() const { return file_.is_open(); }
  // "PATH: a WAV file holds at most 4 GiB..." once the file is full, else "".
  std::string limit_reached() const;
  OutputFile& file() { return file_; }

private:
  void write_header();

  OutputFile file_;
  int rate_ = 0;
  bool header_written_ = false;
  bool full_ = false;
  uint32_t max_frames_;
  uint32_t frames_ = 0;
  uint32_t since_header_ = 0;
};

}  // namespace vs
