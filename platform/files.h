// Opening outside files for reading without surprises: only a regular file
// is opened, so a FIFO, a device or a folder named as a data or replay file
// is refused with its kind, and no open ever waits for a writer.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vs {

// What a path is when it is not a regular file ("a folder", ...).
inline const char* file_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The file opened for binary reading, or nullptr with the reason in `why`:
// "cannot open: " and the system's text, or "is a folder, not a regular
// file" and the like.
inline std::FILE* open_regular_file(const std::string& path, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  const auto refuse = [&](mode_t mode) {
    why = std::string("is ") + file_kind(mode) + ", not a regular file";
    return nullptr;
  };
  if (!S_ISREG(st.st_mode)) return refuse(st.st_mode);
  // Non-blocking, so that a FIFO put in its place after the look above still
  // cannot make the open wait; checked again on what was really opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return refuse(st.st_mode);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    why = std::string("cannot open: ") + std::strerror(errno);
    ::close(fd);
  }
  return f;
}

}  // namespace vs
