// An output file of the harness (--trace, --record, --audio-out): every
// write and the close are checked, and the first failure is kept with the
// system's reason. A regular file that could not be written completely is
// removed, so that what a run leaves on disk is either complete or absent;
// a pipe or a device is written as it comes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vs {

class OutputFile {
public:
  OutputFile() = default;
  ~OutputFile() { finish(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates or truncates the file; false with the reason in error().
  bool open(const std::string& path);
  bool is_open() const { return f_ != nullptr; }
  // Regular files can be rewritten in place (the WAV header); pipes not.
  bool seekable() const { return regular_; }

  // Each false once anything has failed; later calls do nothing.
  bool write(const void* bytes, size_t n);
  bool print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  bool seek(long offset, int whence);

  // Flushes and closes; on any failure now or before, a regular file is
  // removed. True when the whole file reached its destination.
  bool finish();
  // Closes and removes a regular file whatever it holds: an output of a
  // run that never started.
  void discard();

  // The file is the one open on descriptor fd (--trace /dev/stdout).
  bool shares(int fd) const;

  bool failed() const { return !error_.empty(); }
  // "PATH: cannot write: reason", one line for the user.
  std::string message() const { return path_ + ": " + error_; }

private:
  void fail(const char* what);

  std::FILE* f_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer, given at open
  std::string path_;
  std::string error_;
  bool regular_ = false;
};

}  // namespace vs
