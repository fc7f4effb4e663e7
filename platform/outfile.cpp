// The part of OutputFile that every system shares: the buffer, the
// formatting, the order of the steps; outfile_system.cpp (and its Windows
// twin) opens, writes out, places and removes.
#include "platform/outfile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/printable.h"

namespace vs {

namespace {
constexpr size_t LONGEST_PRINT = 4096;
}  // namespace

std::string OutputFile::shown_path() const { return printable(path_); }

std::string OutputFile::message() const { return shown_path() + ": " + error_; }

void OutputFile::fail(const char* what, int err) {
  // Only the first failure is kept, so that its consequences do not hide the reason; an err of 0
  // is reported as EIO.
  if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(err != 0 ? err : EIO);
}

void OutputFile::fail_text(const std::string& text) {
  if (error_.empty()) error_ = text;
}

void OutputFile::start() {
  if (fd_ < 0 || started_ || failed()) return;
  // Set before flush, which calls start while this is false: the two would otherwise call each
  // other without end.
  started_ = true;
  if (const int err = empty_in_place(); err != 0) fail("cannot write", err);
  flush();
}

bool OutputFile::flush() {
  if (fd_ < 0 || failed()) return false;
  if (!started_) start();  // held bytes would not fit: the run writes now
  if (failed()) return false;
  const size_t n = used_;
  used_ = 0;
  return write_out(buffer_.get(), n);
}

bool OutputFile::write(const void* bytes, size_t n) {
  if (fd_ < 0 || failed()) return false;
  const char* p = static_cast<const char*>(bytes);
  // With 4000 of 4096 bytes used, 96 more fill the buffer and flush at once; 97 flush the 4000
  // first.
  if (used_ + n <= capacity_) {
    std::memcpy(buffer_.get() + used_, p, n);
    used_ += n;
    const bool line_ends = by_lines_ && std::memchr(p, '\n', n) != nullptr;
    return (used_ < capacity_ && !line_ends) || flush();
  }
  if (!flush()) return false;
  if (n >= capacity_ || by_lines_) return write_out(p, n);
  std::memcpy(buffer_.get(), p, n);
  used_ = n;
  return true;
}

bool OutputFile::print(const char* fmt, ...) {
  if (fd_ < 0 || failed()) return false;
  char text[LONGEST_PRINT];
  std::va_list ap;
  va_start(ap, fmt);
  const int r = std::vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  // vsnprintf returns the length the whole text needs, so 4096 or more means it was cut; the
  // output then fails rather than hold a shortened line.
  if (r < 0 || static_cast<size_t>(r) >= sizeof text) {
    fail("cannot write", EOVERFLOW);
    return false;
  }
  return write(text, static_cast<size_t>(r));
}

bool OutputFile::seek(int64_t offset, int whence) {
  if (fd_ < 0 || failed()) return false;
  // Buffered bytes belong at the old position, so they go out before it moves.
  if (!flush()) return false;
  if (const int err = seek_fd(offset, whence); err != 0) fail("cannot write", err);
  return !failed();
}

bool OutputFile::finish() {
  // A second call, such as the destructor's, ends here and repeats the result.
  if (fd_ < 0) return !failed();
  flush();
  const int err = close_fd();
  if (err != 0) fail("cannot close", err);
  buffer_.reset();
  // Placing comes after the close, so an error in either flush or close keeps an incomplete
  // temporary from taking the target's name.
  if (failed() || !place()) remove_written();
  return !failed();
}

void OutputFile::discard() {
  if (fd_ < 0) return;
  // Dropped without flush, which would start a file written in place and so empty it.
  used_ = 0;
  close_fd();
  buffer_.reset();
  remove_written();
}

}  // namespace vs
