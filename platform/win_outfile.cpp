// OutputFile on Windows: the same promises as outfile.cpp's. A regular
// file is written under a temporary name beside it, opened so that it can
// be renamed while open (FILE_SHARE_DELETE), and takes its name at
// commit() with MoveFileExW; one that could not be written completely is
// deleted. A device (NUL, CON, \\.\...) or a pipe is written directly.
// Paths are UTF-8, given to the wide calls; every file is binary.
#include "platform/outfile.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "platform/win_text.h"

namespace vs {

namespace {

// The temporary name of `target` number n: hidden, in the same folder (so
// the rename stays on one volume), the name cut so that it fits.
std::string temp_name(const std::string& target, int n) {
  const size_t sep = target.find_last_of("\\/:");
  const std::string dir = sep == std::string::npos ? "" : target.substr(0, sep + 1);
  const std::string base = target.substr(sep == std::string::npos ? 0 : sep + 1).substr(0, 200);
  std::string name = dir + "." + base + "." + std::to_string(::_getpid());
  if (n > 0) name.append("-").append(std::to_string(n));
  return name.append(".part");
}

// A name that stands for a device, not a file in a folder.
bool names_device(const std::string& path) {
  if (path.rfind("\\\\.\\", 0) == 0 || path.rfind("\\\\?\\", 0) == 0) return true;
  std::string base = path.substr(path.find_last_of("\\/:") == std::string::npos ? 0 : path.find_last_of("\\/:") + 1);
  base = base.substr(0, base.find('.'));
  for (char& c : base) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (const char* d : {"NUL", "CON", "CONOUT$", "PRN", "AUX", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"})
    if (base == d) return true;
  return false;
}

// The C library's descriptor for a handle, binary; -1 (the handle closed)
// when that fails.
int descriptor(HANDLE h) {
  if (h == INVALID_HANDLE_VALUE) return -1;
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | _O_WRONLY);
  if (fd < 0) CloseHandle(h);
  return fd;
}

}  // namespace

int OutputFile::create(const std::string& path) {
  const std::wstring wide = widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (names_device(path))
    return descriptor(CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return -1;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    errno = EACCES;  // a file we may not write is not replaced either
    return -1;
  }
  target_ = path;
  for (int n = 0; n < 100; ++n) {
    const std::string temp = temp_name(target_, n);
    const HANDLE h = CreateFileW(widen(temp).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      temp_ = temp;
      return descriptor(h);
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
      error_ = "cannot create: " + system_text(GetLastError());
      return -1;
    }
  }
  errno = EEXIST;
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
  f_ = fd >= 0 ? ::_fdopen(fd, "wb") : nullptr;
  if (f_ == nullptr) {
    fail("cannot create");
    if (fd >= 0) ::_close(fd);
    if (!temp_.empty()) DeleteFileW(widen(temp_).c_str());
    temp_.clear();
    return false;
  }
  const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  regular_ = GetFileType(h) == FILE_TYPE_DISK;
  // A buffer of our own: stdio would allocate its own at the first write,
  // inside the frame loop. By lines on a console.
  const size_t size = 65536;
  buffer_ = std::make_unique<char[]>(size);
  std::setvbuf(f_, buffer_.get(), GetFileType(h) == FILE_TYPE_CHAR ? _IOLBF : _IOFBF, size);
  return true;
}

bool OutputFile::commit() {
  if (temp_.empty() || failed()) return !failed();
  if (!MoveFileExW(widen(temp_).c_str(), widen(target_).c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error_ = "cannot replace: " + system_text(GetLastError());
    remove_written();
    return false;
  }
  temp_.clear();
  placed_ = true;
  return true;
}

// What this run wrote goes: the temporary file, or the file it became (a
// file still open is deleted at its close). A device is no file of ours.
void OutputFile::remove_written() {
  if (!temp_.empty()) {
    DeleteFileW(widen(temp_).c_str());
    temp_.clear();
  } else if (placed_) {
    DeleteFileW(widen(target_).c_str());
    placed_ = false;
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
  if (f_ == nullptr) return false;
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const HANDLE mine = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f_)));
  const HANDLE theirs = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (theirs == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(mine, &a) || !GetFileInformationByHandle(theirs, &b))
    return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

void OutputFile::discard() {
  if (f_ == nullptr) return;
  remove_written();
  std::fclose(f_);
  f_ = nullptr;
}

}  // namespace vs
