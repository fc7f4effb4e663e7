#include "platform/outfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace vs {

namespace {

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The temporary name of `target` number n: hidden, in the same folder (so
// the rename stays on one file system), the name cut so that it fits.
std::string temp_name(const std::string& target, int n) {
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 200);
  std::string name = dir + "." + base + "." + std::to_string(::getpid());
  if (n > 0) name.append("-").append(std::to_string(n));
  return name.append(".part");
}

}  // namespace

// The descriptor to write to. A path under /dev or /proc stands for a
// descriptor or a device (--trace /dev/stdout) and is opened as it is, as
// is anything already there that is no regular file, and a link that leads
// nowhere yet. Anything else is a new file beside the regular file that the
// name leads to, with the earlier file's permissions.
int OutputFile::create(const std::string& path) {
  struct stat st {}, link {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  const bool dangling = !exists && ::lstat(path.c_str(), &link) == 0;
  if (starts_with(path, "/dev/") || starts_with(path, "/proc/") || (exists && !S_ISREG(st.st_mode)) || dangling)
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  target_ = path;
  if (exists) {
    if (::access(path.c_str(), W_OK) != 0) return -1;  // a file we may not write is not replaced either
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  for (int n = 0; n < 100; ++n) {
    const std::string temp = temp_name(target_, n);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (exists) ::fchmod(fd, st.st_mode & 07777);
      temp_ = temp;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

bool OutputFile::open(const std::string& path) {
  discard();
  path_ = path;
  target_.clear();
  temp_.clear();
  placed_ = false;
  error_.clear();
  errno = 0;
  const int fd = create(path);
  f_ = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
  if (f_ == nullptr) {
    fail("cannot create");
    if (fd >= 0) ::close(fd);
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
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

bool OutputFile::commit() {
  if (temp_.empty() || failed()) return !failed();
  errno = 0;
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace");
    remove_written();
    return false;
  }
  temp_.clear();
  placed_ = true;
  return true;
}

// What this run wrote goes: the temporary file, or the file it became.
// A file opened directly is no file of ours to remove: a regular one (a
// shell's redirection reached through /dev/stdout) is emptied instead.
void OutputFile::remove_written() {
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  } else if (placed_) {
    ::unlink(target_.c_str());
    placed_ = false;
  } else if (regular_) {
    // Nothing more can be done when this fails too: the message says it.
    [[maybe_unused]] const int r = f_ != nullptr ? ::ftruncate(::fileno(f_), 0) : ::truncate(path_.c_str(), 0);
  }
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
  if (failed())
    remove_written();
  else
    commit();
  return !failed();
}

bool OutputFile::shares(int fd) const {
  struct stat a {}, b {};
  if (f_ == nullptr || ::fstat(::fileno(f_), &a) != 0 || ::fstat(fd, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void OutputFile::discard() {
  if (f_ == nullptr) return;
  remove_written();
  std::fclose(f_);
  f_ = nullptr;
}

}  // namespace vs
