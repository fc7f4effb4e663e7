// An output file of the harness (--trace, --record, --audio-out): every
// write and the close are checked, and the first failure is kept with the
// system's reason. A regular file is written under a temporary name beside
// it and takes its name only at commit() (the run has started) or at a
// successful finish(), so a run that never starts leaves an earlier file
// at that name as it was; a regular file that could not be written
// completely is removed, so that what a run leaves on disk is either
// complete or absent. A pipe or a device (and any path under /dev or
// /proc, such as /dev/stdout) is written directly, as it comes.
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

  // Creates the file (under its temporary name); false with the reason in
  // message().
  bool open(const std::string& path);
  // Gives a regular file its name, replacing what was there: from now on
  // readers see it grow. False (and the file removed) when that fails.
  bool commit();
  bool is_open() const { return f_ != nullptr; }
  // Regular files can be rewritten in place (the WAV header); pipes not.
  bool seekable() const { return regular_; }

  // Each false once anything has failed; later calls do nothing.
  bool write(const void* bytes, size_t n);
  bool print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  bool seek(long offset, int whence);

  // Flushes, closes and commits; on any failure now or before, a regular
  // file is removed. True when the whole file reached its destination.
  bool finish();
  // Closes and removes a regular file whatever it holds: an output of a
  // run that never started (an earlier file of that name stays).
  void discard();

  // The file is the one open on descriptor fd (--trace /dev/stdout).
  bool shares(int fd) const;

  bool failed() const { return !error_.empty(); }
  // "PATH: cannot write: reason", one line for the user.
  std::string message() const { return path_ + ": " + error_; }

private:
  void fail(const char* what);
  int create(const std::string& path);
  void remove_written();

  std::FILE* f_ = nullptr;
  std::unique_ptr<char[]> buffer_;  // the stream's buffer, given at open
  std::string path_;    // as the user named it, for messages
  std::string target_;  // the regular file to replace (links resolved)
  std::string temp_;    // the temporary name beside it until commit()
  std::string error_;
  bool regular_ = false;
  bool placed_ = false;  // the file has taken its name
};

}  // namespace vs
