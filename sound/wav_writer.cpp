#include "sound/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vs {
namespace {

// RIFF sizes are 32 bits: stop before the data chunk would overflow them.
constexpr uint32_t MAX_FRAMES = (0xFFFFFFFFu - 36u) / 4u;

void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

bool WavWriter::open(const std::string& path, std::string* why) {
  close();
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  frames_ = since_header_ = 0;
  write_header();
  return true;
}

void WavWriter::set_rate(int rate) {
  rate_ = rate;
  if (f_) write_header();
}

void WavWriter::write_header() {
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36 + frames_ * 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 2);  // stereo
  put32(h + 24, static_cast<uint32_t>(rate_));
  put32(h + 28, static_cast<uint32_t>(rate_) * 4);
  put16(h + 32, 4);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, frames_ * 4);
  std::fseek(f_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f_);
  std::fseek(f_, 0, SEEK_END);
}

void WavWriter::write(const int16_t* stereo, int frames) {
  if (!f_ || frames <= 0) return;
  const uint32_t n = std::min(static_cast<uint32_t>(frames), MAX_FRAMES - frames_);
  unsigned char buf[4 * 512];
  for (uint32_t done = 0; done < n;) {
    const uint32_t k = std::min<uint32_t>(n - done, 512);
    for (uint32_t i = 0; i < 2 * k; ++i) put16(buf + 2 * i, static_cast<uint16_t>(stereo[2 * done + i]));
    std::fwrite(buf, 4, k, f_);
    done += k;
  }
  frames_ += n;
  since_header_ += n;
  if (rate_ > 0 && since_header_ >= static_cast<uint32_t>(rate_)) {
    since_header_ = 0;
    write_header();
  }
}

void WavWriter::close() {
  if (!f_) return;
  write_header();
  std::fclose(f_);
  f_ = nullptr;
}

}  // namespace vs
