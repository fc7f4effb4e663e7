/*
 * Puts interleaved 16-bit stereo frames into an OutputFile behind a 44-byte header. After open(),
 * set_rate() sends the header and write() appends samples. On an output that can seek,
 * write_header() later goes back to refresh the sizes from frames_, and close() does so a last
 * time before finishing the file. An output that cannot seek keeps its first header and has no
 * frame limit.
 */
#include "sound/wav_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vs {
namespace {

constexpr uint32_t UNKNOWN_SIZE = 0xFFFFFFFFu;

// Lowest byte first whatever the host's byte order: 20036 goes out as 44 4E 00 00.
void put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

}  // namespace

bool WavWriter::open(const std::string& path, std::string* why) {
  frames_ = since_header_ = 0;
  rate_ = 0;
  full_ = false;
  header_written_ = false;
  if (!file_.open(path)) {
    if (why) *why = file_.message();
    return false;
  }
  return true;
}

void WavWriter::set_rate(int rate) {
  rate_ = rate;
  if (file_.is_open() && (file_.seekable() || !header_written_)) write_header();
}

void WavWriter::write_header() {
  const bool stream = !file_.seekable();
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  // 36 counts the header bytes after this field: 5000 frames give 20036 here and 20000 in the data
  // chunk.
  put32(h + 4, stream ? UNKNOWN_SIZE : 36 + frames_ * 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 2);  // stereo
  put32(h + 24, static_cast<uint32_t>(rate_));
  put32(h + 28, static_cast<uint32_t>(rate_) * 4);
  put16(h + 32, 4);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, stream ? UNKNOWN_SIZE : frames_ * 4);
  // The first header opens the file; only later ones go back to its start
  // (a file written in place is emptied only once the run has started).
  if (stream || !header_written_) {
    file_.write(h, sizeof h);
  } else {
    file_.seek(0, SEEK_SET);
    file_.write(h, sizeof h);
    // Without this the next samples would overwrite the first ones.
    file_.seek(0, SEEK_END);
  }
  header_written_ = true;
}

void WavWriter::write(const int16_t* stereo, int frames) {
  if (!file_.is_open() || frames <= 0) return;
  if (!header_written_) write_header();
  uint32_t n = static_cast<uint32_t>(frames);
  if (file_.seekable()) {
    // frames_ never passes max_frames_, so the subtraction cannot wrap; once they are equal, n is
    // 0 and nothing more is stored.
    n = std::min(n, max_frames_ - frames_);
    if (n < static_cast<uint32_t>(frames)) full_ = true;
  }
  unsigned char buf[4 * 512];
  for (uint32_t done = 0; done < n;) {
    const uint32_t k = std::min<uint32_t>(n - done, 512);
    for (uint32_t i = 0; i < 2 * k; ++i) put16(buf + 2 * i, static_cast<uint16_t>(stereo[2 * done + i]));
    file_.write(buf, 4 * k);
    done += k;
  }
  if (file_.seekable()) frames_ += n;
  since_header_ += n;
  // With a rate of 0 the last test would hold on every call, hence the check before it.
  if (file_.seekable() && rate_ > 0 && since_header_ >= static_cast<uint32_t>(rate_)) {
    since_header_ = 0;
    write_header();
  }
}

// With the default limit at 5000 Hz, 1073741814 frames make 214748 seconds, shown as 59:39:08.
std::string WavWriter::limit_reached() const {
  if (!full_ || rate_ <= 0) return {};
  const uint32_t seconds = frames_ / static_cast<uint32_t>(rate_);
  char text[160];
  std::snprintf(text, sizeof text,
                ": a WAV file holds at most 4 GiB: the recording ends after %u:%02u:%02u; "
                "write to a pipe for longer ones",
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return file_.shown_path() + text;
}

bool WavWriter::close() {
  if (file_.is_open() && file_.seekable()) write_header();
  return file_.finish();
}

}  // namespace vs
