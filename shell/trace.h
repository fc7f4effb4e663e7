// The per-frame trace: one JSON object per line with the state after the
// frame, and the FNV-1a hashes it uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/outfile.h"

namespace vs {

struct Game;
struct Flow;

constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

inline uint64_t fnv1a64(const uint8_t* p, size_t n, uint64_t h = FNV_OFFSET) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= FNV_PRIME;
  }
  return h;
}

// frame_hash of one picture after another, 480 rows of 640: the hash is a
// chain byte by byte, so the chain's state after each row is kept with a
// copy of the row, and the chain is taken up again from the first row
// that differs from the previous picture (a picture that did not change,
// as on a still screen, costs one comparison).
class PictureHasher {
public:
  uint64_t hash(const uint8_t* picture);

private:
  static constexpr int kRows = 480, kCols = 640;
  std::unique_ptr<uint8_t[]> last_ = std::make_unique<uint8_t[]>(kRows * kCols);
  std::unique_ptr<uint64_t[]> after_row_ = std::make_unique<uint64_t[]>(kRows);
  bool valid_ = false;
};

class TraceWriter {
public:
  bool open(const std::string& path) { return file_.open(path); }
  bool is_open() const { return file_.is_open(); }
  // One line for frame n; frame_hash is the hash of the presented picture.
  void write(const Game& g, const Flow& f, long n, uint64_t frame_hash);
  // True when every line reached the file (a failed one is removed).
  bool close() { return file_.finish(); }
  OutputFile& file() { return file_; }
  // The frame_hash of the presented picture (rows 0..479).
  uint64_t frame_hash(const uint8_t* picture) { return hasher_.hash(picture); }

private:
  OutputFile file_;
  PictureHasher hasher_;
};

// The trace line itself, into buf (at least 16 KiB); returns its length.
size_t format_trace_line(const Game& g, const Flow& f, long n, uint64_t frame_hash, char* buf, size_t cap);

}  // namespace vs
