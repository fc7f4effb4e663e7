/*
 * Replaces a file by writing a temporary one and renaming it over the target. Links are resolved
 * first, so the rename lands on the real file and not on the link. Each step runs only if those
 * before it succeeded, and a failure once the temporary file exists removes it again.
 */
#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files.h"

namespace vs {

namespace {

std::string system_error(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A write may take only part of the bytes, so the rest goes round again.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The rename itself reaches the disk with its folder.
void sync_folder(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool replace_file(const std::string& path, std::string_view bytes, std::string& error) {
  std::string target = path;
  bool existed = false;
  mode_t mode = 0;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      error = std::string("is ") + file_kind(st.st_mode) + ", not a regular file; not written";
      return false;
    }
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
    mode = st.st_mode & 07777;
    existed = true;
  } else if (::lstat(path.c_str(), &st) == 0) {
    error = "is a link that leads nowhere; not written";
    return false;
  }
  // For a bare name slash is npos, and slash + 1 wraps to 0 below, so the whole name is kept.
  const size_t slash = target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash);
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      error = "cannot create the folder " + dir + ": " + ec.message();
      return false;
    }
  }
  const std::string temp = join_path(
      dir, "." + target.substr(slash + 1).substr(0, 200) + "." + std::to_string(::getpid()) + ".part");
  // O_EXCL refuses a name that already exists, so another file is never overwritten here.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = system_error("cannot write");
    return false;
  }
  // The mode is set by fchmod because open's 0666 is cut by the umask. The bytes are synced before
  // the rename, so that the name never leads to data still unwritten.
  bool ok = write_all(fd, bytes) && (!existed || ::fchmod(fd, mode) == 0) && ::fsync(fd) == 0;
  if (!ok) error = system_error("cannot write");
  // Close can report a late write error; an earlier error keeps its message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = system_error("cannot write");
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = system_error("cannot replace it");
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  sync_folder(dir);
  return true;
}

}  // namespace vs
