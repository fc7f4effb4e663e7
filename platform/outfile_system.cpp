// OutputFile on POSIX systems: what a path names, the temporary beside a
// regular file and its lock, the waits of streams, the rename.
#include "platform/outfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/signals.h"

namespace vs {

namespace {

// After a stop signal, how long a stream's reader may take nothing before
// the output is left as it is (a live reader takes what comes at once).
constexpr int STOP_GRACE_MS = 1000;
constexpr int POLL_MS = 50;

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string real_path(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string out(real);
  std::free(real);
  return out;
}

// The temporary names of `target`: hidden, in the same folder (so the
// rename stays on one file system), the name cut so that it fits. The
// process id in the name tells a later run whose it is.
std::string temp_prefix(const std::string& target) {
  std::string prefix(1, '.');
  prefix.append(name_of(target), 0, 200);
  prefix.push_back('.');
  return prefix;
}

std::string temp_name(const std::string& target, int n) {
  const std::string dir = folder_of(target);
  std::string name = (dir == "/" ? "/" : dir + "/") + temp_prefix(target) + std::to_string(::getpid());
  if (n > 0) name.append("-").append(std::to_string(n));
  return name.append(".part");
}

// The process id in a temporary name of ours (".NAME.PID.part" or
// ".NAME.PID-N.part" after the prefix), or 0 when it is no such name.
long temp_owner(const std::string& entry, const std::string& prefix) {
  if (entry.size() <= prefix.size() + 5 || entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - 5, 5, ".part") != 0)
    return 0;
  const std::string middle = entry.substr(prefix.size(), entry.size() - prefix.size() - 5);
  long pid = 0;
  size_t i = 0;
  for (; i < middle.size() && middle[i] >= '0' && middle[i] <= '9' && pid < 100000000; ++i)
    pid = pid * 10 + (middle[i] - '0');
  if (i == 0) return 0;
  if (i < middle.size()) {
    if (middle[i] != '-' || i + 1 == middle.size()) return 0;
    for (size_t k = i + 1; k < middle.size(); ++k)
      if (middle[k] < '0' || middle[k] > '9') return 0;
  }
  return pid;
}

// Another run's temporary of `target`: refused while that run holds its
// lock; removed when nobody holds it and its process is gone. The other
// run's process id, or 0 when none is at work.
long other_writer(const std::string& target) {
  const std::string dir = folder_of(target), prefix = temp_prefix(target);
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return 0;
  long busy = 0;
  while (const dirent* e = ::readdir(d)) {
    const long pid = temp_owner(e->d_name, prefix);
    if (pid == 0 || pid == ::getpid()) continue;
    const std::string path = (dir == "/" ? "/" : dir + "/") + e->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = pid;
      } else if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
        ::unlink(path.c_str());  // stale: its run died before it could remove it
      }
    }
    ::close(fd);
    if (busy != 0) break;
  }
  ::closedir(d);
  return busy;
}

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or
// /proc/self/fd/N names, or -1.
int named_descriptor(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const size_t n = std::strlen(prefix);
    if (path.compare(0, n, prefix) != 0 || path.size() == n || path.size() > n + 6) continue;
    int fd = 0;
    for (size_t i = n; i < path.size(); ++i) {
      if (path[i] < '0' || path[i] > '9') return -1;
      fd = fd * 10 + (path[i] - '0');
    }
    return fd;
  }
  return -1;
}

int64_t now_ms() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

std::string resolve_output_path(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
      const std::string real = real_path(p);
      return real.empty() ? p : real;
    }
    if (::lstat(p.c_str(), &st) != 0) {
      // Not there yet: its folder by its real name, or the path made
      // absolute where the folder is missing too (the open will say so).
      const std::string dir = real_path(folder_of(p));
      if (dir.empty()) {
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(p, ec).lexically_normal();
        return ec ? p : full.string();
      }
      return (dir == "/" ? "/" : dir + "/") + name_of(p);
    }
    char link[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), link, sizeof link - 1);
    if (n <= 0) return p;
    const std::string to(link, static_cast<size_t>(n));
    p = to[0] == '/' ? to : folder_of(p) + "/" + to;
  }
  return {};
}

bool OutputFile::open(const std::string& path, Name name) {
  discard();
  path_ = path;
  target_.clear();
  temp_.clear();
  error_.clear();
  used_ = 0;
  started_ = interrupted_ = seekable_ = false;
  name_ = name;
  if (const int inherited = named_descriptor(path); inherited >= 0) {
    struct stat st {};
    if (::fstat(inherited, &st) == 0) return open_stream(path, inherited, false);
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      fail("cannot create", EISDIR);
      return false;
    }
    if (!S_ISREG(st.st_mode)) return open_stream(path, -1, S_ISFIFO(st.st_mode));
  }
  const std::string target = resolve_output_path(path);
  if (target.empty()) {
    fail("cannot create", ELOOP);
    return false;
  }
  return open_regular(target, ::stat(target.c_str(), &st) == 0, name);
}

// A descriptor the program was given, a FIFO or a device: written as it
// is. A FIFO is opened without waiting, then again every POLL_MS until a
// reader comes or a stop signal ends the wait.
bool OutputFile::open_stream(const std::string& path, int inherited, bool fifo) {
  kind_ = Kind::stream;
  if (inherited >= 0) {
    fd_ = ::fcntl(inherited, F_DUPFD_CLOEXEC, 3);
    if (fd_ < 0) {
      fail("cannot create", errno);
      return false;
    }
  } else {
    for (;;) {
      fd_ = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd_ >= 0 || !fifo || errno != ENXIO) break;
      if (stop_signal() != 0) {
        interrupted_ = true;
        fail_text("no reader opened the named pipe before the stop signal");
        return false;
      }
      ::poll(nullptr, 0, POLL_MS);
    }
    if (fd_ < 0) {
      fail("cannot create", errno);
      return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    fail("cannot create", errno);
    close_fd();
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    fail("cannot create", EISDIR);
    close_fd();
    return false;
  }
  // A file the shell opened for us (> FILE) keeps its header up to date
  // when it starts empty and is not appended to; anything else streams.
  const int flags = ::fcntl(fd_, F_GETFL);
  seekable_ = S_ISREG(st.st_mode) && flags >= 0 && (flags & O_APPEND) == 0 && ::lseek(fd_, 0, SEEK_CUR) == 0;
  started_ = true;
  return setup_buffer();
}

bool OutputFile::open_regular(const std::string& target, bool exists, Name name) {
  target_ = target;
  struct stat st {};
  if (exists) {
    if (name == Name::fresh) {
      fail("cannot create", EEXIST);
      return false;
    }
    if (::stat(target.c_str(), &st) != 0 || ::access(target.c_str(), W_OK) != 0) {
      // A file we may not write is not replaced either.
      fail("cannot create", errno);
      return false;
    }
    // A run writing it in place holds it locked.
    const int held = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (held >= 0) {
      const bool busy = ::flock(held, LOCK_SH | LOCK_NB) != 0;
      ::close(held);
      if (busy) {
        fail_text("another run of vshoot is writing it");
        return false;
      }
    }
  }
  if (const long pid = other_writer(target); pid != 0) {
    fail_text("another run of vshoot (process " + std::to_string(pid) + ") is writing it");
    return false;
  }
  int err = 0;
  for (int n = 0; n < 100; ++n) {
    const std::string temp = temp_name(target, n);
    fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temp_ = temp;
      break;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  if (fd_ >= 0) {
    kind_ = Kind::temporary;
    ::flock(fd_, LOCK_EX | LOCK_NB);
    if (exists) ::fchmod(fd_, st.st_mode & 07777);
  } else if (exists && (err == EACCES || err == EPERM)) {
    // No room for a temporary name in this folder: the file itself, held
    // locked, emptied once the run has started.
    fd_ = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      fail("cannot create", errno);
      return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      close_fd();
      fail_text("another run of vshoot is writing it");
      return false;
    }
    kind_ = Kind::in_place;
  } else {
    fail("cannot create", err);
    return false;
  }
  seekable_ = true;
  started_ = kind_ != Kind::in_place;
  return setup_buffer();
}

// A buffer of the file's block size (4 KiB at least, 1 MiB at most).
bool OutputFile::setup_buffer() {
  struct stat st {};
  const bool known = ::fstat(fd_, &st) == 0;
  capacity_ = known && st.st_blksize >= 4096 && st.st_blksize <= (1 << 20) ? static_cast<size_t>(st.st_blksize)
                                                                           : size_t{4096};
  // A terminal shows each line as it comes.
  by_lines_ = ::isatty(fd_) != 0;
  buffer_ = std::make_unique<char[]>(capacity_);
  used_ = 0;
  return true;
}

// Waits until a stream takes more bytes. False when a stop signal has
// come and the reader has taken nothing for STOP_GRACE_MS since.
bool OutputFile::wait_writable() {
  int64_t stop_seen = 0;
  for (;;) {
    pollfd p{fd_, POLLOUT, 0};
    const int r = ::poll(&p, 1, POLL_MS);
    if (r > 0) return true;  // writable, or an error that the write reports
    if (r < 0 && errno != EINTR) return true;
    if (stop_signal() == 0) continue;
    if (stop_seen == 0) stop_seen = now_ms();
    if (now_ms() - stop_seen >= STOP_GRACE_MS) {
      interrupted_ = true;
      fail_text("left unfinished: its reader took nothing after the stop signal");
      return false;
    }
  }
}

bool OutputFile::write_out(const char* p, size_t n) {
  while (n > 0) {
    // A stream takes at most PIPE_BUF bytes after poll() said it has room,
    // so the write itself never waits.
    size_t chunk = n;
    if (kind_ == Kind::stream) {
      if (!wait_writable()) return false;
      if (chunk > PIPE_BUF) chunk = PIPE_BUF;
    }
    const ssize_t r = ::write(fd_, p, chunk);
    if (r < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      // The reader went away after we were asked to stop: as far as it could.
      if (kind_ == Kind::stream && stop_signal() != 0) interrupted_ = true;
      fail("cannot write", errno);
      return false;
    }
    if (r == 0) {
      fail("cannot write", EIO);
      return false;
    }
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// The finished temporary takes the target's name: replacing it, or, for a
// fresh name, only where nothing is there yet.
bool OutputFile::place() {
  if (temp_.empty()) return true;
  if (name_ == Name::fresh) {
    // Where the system or the file system cannot refuse to replace in the
    // rename, a second name made by link() refuses as well.
    int err = EINVAL;
#ifdef RENAME_NOREPLACE
    err = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
#endif
    if (err == EINVAL || err == ENOSYS) {
      err = ::link(temp_.c_str(), target_.c_str()) == 0 ? 0 : errno;
      if (err == 0) ::unlink(temp_.c_str());
    }
    if (err != 0) {
      fail("cannot create", err);
      return false;
    }
  } else if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace", errno);
    return false;
  }
  temp_.clear();
  return true;
}

int OutputFile::close_fd() {
  if (fd_ < 0) return 0;
  const int err = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return err;
}

int OutputFile::seek_fd(int64_t offset, int whence) {
  return ::lseek(fd_, static_cast<off_t>(offset), whence) < 0 ? errno : 0;
}

int OutputFile::empty_in_place() { return kind_ == Kind::in_place && ::ftruncate(fd_, 0) != 0 ? errno : 0; }

// What this run wrote goes: the temporary, or what a file written in place
// holds (that file is no longer what it was). A stream is left as it is.
void OutputFile::remove_written() {
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  } else if (kind_ == Kind::in_place && started_) {
    // Nothing more can be done when this fails too: the message says it.
    [[maybe_unused]] const int r = ::truncate(target_.c_str(), 0);
  }
}

bool OutputFile::shares(int fd) const {
  struct stat a {
  }, b{};
  if (fd_ < 0 || ::fstat(fd_, &a) != 0 || ::fstat(fd, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}


}  // namespace vs
