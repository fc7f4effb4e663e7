// Opening outside files for reading without surprises: only a regular file
// is opened, so a FIFO, a device or a folder named as a data or replay file
// is refused with its kind, and no open ever waits for a writer. Also the
// one bounded whole-file reader and the one path joiner.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace vs {

// What a path is when it is not a regular file ("a folder", ...).
inline const char* file_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
#if defined(S_ISSOCK)
  if (S_ISSOCK(mode)) return "a socket";
#endif
  return "not a regular file";
}

#if defined(_WIN32)
// Windows' own in platform/win_files.cpp: a UTF-8 path, through the wide calls.
std::FILE* open_regular_file(const std::string& path, std::string& why);
#else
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

#endif

// No data file of the game comes near this size.
constexpr size_t MAX_FILE_BYTES = size_t{64} << 20;

enum class ReadStatus { ok, cannot_open, too_large, read_error, out_of_memory };

// The whole regular file at `path` into `out`, at most `max_bytes` of it: a
// longer one is refused instead of being read until memory runs out, and
// short memory is a status, not an exception. On a failure `out` is empty;
// `why` says why a file could not be opened or read.
inline ReadStatus read_whole_file(const std::string& path, size_t max_bytes, std::vector<uint8_t>& out,
                                  std::string& why) {
  out.clear();
  std::FILE* f = open_regular_file(path, why);
  if (f == nullptr) return ReadStatus::cannot_open;
  uint8_t chunk[65536];
  size_t n = 0;
  ReadStatus status = ReadStatus::ok;
  struct stat st {};
  if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0 && static_cast<uintmax_t>(st.st_size) > max_bytes)
    status = ReadStatus::too_large;  // known before a byte is read
  while (status == ReadStatus::ok && (n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (n > max_bytes - out.size()) {
      status = ReadStatus::too_large;
      break;
    }
    try {
      // The size the file says it has, in one piece (it may still grow).
      if (out.empty() && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
      out.insert(out.end(), chunk, chunk + n);
    } catch (const std::bad_alloc&) {
      why = "not enough memory to read it";
      status = ReadStatus::out_of_memory;
    }
  }
  if (status == ReadStatus::ok && std::ferror(f) != 0) {
    why = std::string("read error: ") + std::strerror(errno);
    status = ReadStatus::read_error;
  }
  std::fclose(f);
  if (status != ReadStatus::ok) out = {};
  return status;
}

// `name` inside the folder `dir` ("" is the current folder).
inline std::string join_path(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
#if defined(_WIN32)  // "C:" is the current folder of drive C
  if (dir.back() == '/' || dir.back() == '\\' || dir.back() == ':') return dir + name;
  return dir + "\\" + name;
#else
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
#endif
}

#if defined(_WIN32)
// Windows' file systems already find a name in any case.
inline std::string data_file_path(const std::string& dir, const std::string& name) { return join_path(dir, name); }
#else
// The data file `name` in `dir`: the exact name when it is there, else a
// file whose name differs only in case (data copied from DOS media comes
// as GPICS.PCX or Gpics.pcx), else the exact name, so that an error names
// the file the game asked for.
inline std::string data_file_path(const std::string& dir, const std::string& name) {
  const std::string exact = join_path(dir, name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0 || errno != ENOENT) return exact;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return exact;
  std::string found;
  while (const dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found.empty() ? exact : join_path(dir, found);
}

#endif

}  // namespace vs
