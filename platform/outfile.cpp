#include "platform/outfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace vs {

bool OutputFile::open(const std::string& path) {
  discard();
  path_ = path;
  error_.clear();
  f_ = std::fopen(path.c_str(), "wb");
  if (f_ == nullptr) {
    fail("cannot create");
    return false;
  }
  struct stat st {};
  const bool known = ::fstat(::fileno(f_), &st) == 0;
  regular_ = known && S_ISREG(st.st_mode);
  // The buffering stdio would choose (the file's block size, by lines on
  // a terminal), in a buffer of our own: stdio would allocate its own at
  // the first write, inside the frame loop.
  const size_t size = known && st.st_blksize >= 512 && st.st_blksize <= (1 << 20) ? static_cast<size_t>(st.st_blksize)
                                                                                   : size_t{BUFSIZ};
  buffer_ = std::make_unique<char[]>(size);
  std::setvbuf(f_, buffer_.get(), ::isatty(::fileno(f_)) ? _IOLBF : _IOFBF, size);
  return true;
}

void OutputFile::fail(const char* what) {
  if (error_.empty()) error_ = std::string(what) + ": " + std::strerror(errno != 0 ? errno : EIO);
}

bool OutputFile::write(const void* bytes, size_t n) {
  if (f_ == nullptr || failed()) return false;
  errno = 0;
  if (std::fwrite(bytes, 1, n, f_) != n) fail("cannot write");
  return !failed();
}

bool OutputFile::print(const char* fmt, ...) {
  if (f_ == nullptr || failed()) return false;
  std::va_list ap;
  va_start(ap, fmt);
  errno = 0;
  const int r = std::vfprintf(f_, fmt, ap);
  va_end(ap);
  if (r < 0) fail("cannot write");
  return !failed();
}

bool OutputFile::seek(long offset, int whence) {
  if (f_ == nullptr || failed()) return false;
  errno = 0;
  if (std::fseek(f_, offset, whence) != 0) fail("cannot write");
  return !failed();
}

bool OutputFile::finish() {
  if (f_ == nullptr) return !failed();
  errno = 0;
  if (std::fflush(f_) != 0) fail("cannot write");
  errno = 0;
  if (std::fclose(f_) != 0) fail("cannot close");
  f_ = nullptr;
  if (failed() && regular_) std::remove(path_.c_str());
  return !failed();
}

bool OutputFile::shares(int fd) const {
  struct stat a {}, b {};
  if (f_ == nullptr || ::fstat(::fileno(f_), &a) != 0 || ::fstat(fd, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void OutputFile::discard() {
  if (f_ == nullptr) return;
  std::fclose(f_);
  f_ = nullptr;
  if (regular_) std::remove(path_.c_str());
}

}  // namespace vs
