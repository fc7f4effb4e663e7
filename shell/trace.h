// The per-frame trace: one JSON object per line with the state after the
// frame, and the FNV-1a hashes it uses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/outfile.h"

namespace vs {

struct Game;

constexpr uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

inline uint64_t fnv1a64(const uint8_t* p, size_t n, uint64_t h = FNV_OFFSET) {
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= FNV_PRIME;
  }
  return h;
}

class TraceWriter {
public:
  bool open(const std::string& path) { return file_.open(path); }
  bool is_open() const { return file_.is_open(); }
  // One line for frame n; frame_hash is the hash of the presented picture.
  void write(const Game& g, long n, uint64_t frame_hash);
  // True when every line reached the file (a failed one is removed).
  bool close() { return file_.finish(); }
  OutputFile& file() { return file_; }

private:
  OutputFile file_;
};

// The trace line itself, into buf (at least 16 KiB); returns its length.
size_t format_trace_line(const Game& g, long n, uint64_t frame_hash, char* buf, size_t cap);

}  // namespace vs
