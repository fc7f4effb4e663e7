// An output file of the harness (--trace, --record, --audio-out, --shot,
// F12's pictures): every write and the close are checked, and the first
// failure is kept with the system's reason. What happens is decided by what
// the path names when it is opened, never by how it is spelt:
// - a regular file (or a new name) is written under a hidden temporary name
//   beside it, `.NAME.PID.part`, for the whole run, and takes its name only
//   when it is complete (finish()); on a failure the temporary goes and an
//   earlier file of that name stays as it was;
// - where no temporary can be made (a folder we may not write to) an
//   existing file we may write is written in place, emptied only once the
//   run has started (start());
// - a pipe, a FIFO, a device or a terminal is written as it is, never
//   truncated; /dev/stdout, /dev/stderr and /dev/fd/N are the descriptors
//   the program was given (so "--trace /dev/stdout >> log" appends);
// - a second live run on the same file is refused with a message naming
//   it; a temporary left by a run that no longer lives is removed.
// A wait for another process (a FIFO without a reader, a pipe whose reader
// stopped reading) ends at a stop signal (signals.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vs {

class OutputFile {
public:
  // replace: the finished file takes its name whatever is there; fresh: it
  // never replaces a file (an F12 picture whose name was taken meanwhile
  // fails instead).
  enum class Name { replace, fresh };

  OutputFile() = default;
  ~OutputFile() { finish(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the output; false with the reason in message().
  bool open(const std::string& path, Name name = Name::replace);
  // The run has started: a file written in place is emptied now, the bytes
  // held until then go out.
  void start();
  bool is_open() const { return fd_ >= 0; }
  // Regular files can be rewritten in place (the WAV header); streams not.
  bool seekable() const { return seekable_; }

  // Each false once anything has failed; later calls do nothing.
  bool write(const void* bytes, size_t n);
  bool print(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // To `offset` from the start (SEEK_SET) or the end (SEEK_END).
  bool seek(int64_t offset, int whence);

  // Writes out, closes and gives a regular file its name; on any failure
  // now or before, the temporary is removed. True when the whole file
  // reached its destination.
  bool finish();
  // Closes and removes what this run wrote, whatever it holds: an output
  // of a run that never started (an earlier file of that name stays).
  void discard();

  // The file is the one open on descriptor fd (--trace /dev/stdout).
  bool shares(int fd) const;
  // Where the bytes are during the run: the temporary name, or the path.
  const std::string& live_path() const { return temp_.empty() ? path_ : temp_; }

  bool failed() const { return !error_.empty(); }
  // A stop signal ended a wait for another process (no reader came, the
  // reader stopped reading): the output is as finished as it could be.
  bool interrupted() const { return interrupted_; }
  // "PATH: cannot write: reason", one line for the user (control bytes of
  // the path escaped).
  std::string message() const;
  // The path as messages show it.
  std::string shown_path() const;

private:
  enum class Kind { temporary, in_place, stream };
  bool open_stream(const std::string& path, int inherited, bool fifo);
  bool open_regular(const std::string& target, bool exists, Name name);
  bool flush();
  void fail(const char* what, int err);
  void fail_text(const std::string& text);
  // The system's side (outfile_system.cpp, win_outfile_system.cpp); the
  // ints are 0 or the system's error number.
  bool setup_buffer();
  bool write_out(const char* p, size_t n);
  bool wait_writable();
  bool place();
  void remove_written();
  int close_fd();
  int seek_fd(int64_t offset, int whence);
  int empty_in_place();

  int fd_ = -1;
  Kind kind_ = Kind::stream;
  Name name_ = Name::replace;
  bool seekable_ = false;
  bool started_ = false;
  bool by_lines_ = false;  // a terminal: each line out as it ends
  bool interrupted_ = false;
  std::unique_ptr<char[]> buffer_;  // given at open: nothing allocates in the frame loop
  size_t capacity_ = 0;
  size_t used_ = 0;
  std::string path_;    // as the user named it, for messages
  std::string target_;  // the regular file to replace (links resolved)
  std::string temp_;    // the temporary name beside it
  std::string error_;
};

// The file that writing to `path` lands in: symbolic links followed, also
// one that leads nowhere yet, the folders made absolute. "" when the links
// go round in circles.
std::string resolve_output_path(const std::string& path);

}  // namespace vs
