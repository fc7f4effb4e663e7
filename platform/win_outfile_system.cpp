// OutputFile on Windows: the same promises as outfile_system.cpp's where
// the system has them. A regular file is written under a temporary name
// beside it, opened so that it can be renamed while open
// (FILE_SHARE_DELETE), and takes its name when whole with MoveFileExW (a
// fresh name without replacing); one that could not be written completely
// is deleted, an earlier file of its name left as it was. A device (NUL,
// CON, \\.\...) or a pipe is written directly. Paths are UTF-8, given to
// the wide calls; every file is binary. Links are not followed, and other
// runs' temporaries are neither locked nor tidied here.
#include "platform/outfile.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>

#include <cerrno>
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

std::string resolve_output_path(const std::string& path) { return path; }

bool OutputFile::open(const std::string& path, Name name) {
  discard();
  path_ = path;
  target_.clear();
  temp_.clear();
  error_.clear();
  used_ = 0;
  started_ = true;
  interrupted_ = seekable_ = false;
  name_ = name;
  const std::wstring wide = widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (names_device(path)) {
    kind_ = Kind::stream;
    fd_ = descriptor(CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    if (fd_ < 0) {
      error_ = "cannot create: " + system_text(GetLastError());
      return false;
    }
    return setup_buffer();
  }
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    fail("cannot create", EISDIR);
    return false;
  }
  if (exists && name == Name::fresh) {
    fail("cannot create", EEXIST);
    return false;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    fail("cannot create", EACCES);  // a file we may not write is not replaced either
    return false;
  }
  target_ = path;
  for (int n = 0; n < 100; ++n) {
    const std::string temp = temp_name(target_, n);
    const HANDLE h = CreateFileW(widen(temp).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      fd_ = descriptor(h);
      if (fd_ < 0) {
        DeleteFileW(widen(temp).c_str());
        fail("cannot create", EMFILE);
        return false;
      }
      temp_ = temp;
      kind_ = Kind::temporary;
      seekable_ = true;
      return setup_buffer();
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
      error_ = "cannot create: " + system_text(GetLastError());
      return false;
    }
  }
  fail("cannot create", EEXIST);
  return false;
}

// A buffer of our own, by lines on a console.
bool OutputFile::setup_buffer() {
  const HANDLE h = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
  by_lines_ = GetFileType(h) == FILE_TYPE_CHAR;
  capacity_ = 65536;
  buffer_ = std::make_unique<char[]>(capacity_);
  used_ = 0;
  return true;
}

bool OutputFile::wait_writable() { return true; }

bool OutputFile::write_out(const char* p, size_t n) {
  while (n > 0) {
    const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
    const int r = ::_write(fd_, p, chunk);
    if (r <= 0) {
      fail("cannot write", r < 0 ? errno : EIO);
      return false;
    }
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

bool OutputFile::place() {
  if (temp_.empty()) return true;
  const DWORD flags = name_ == Name::fresh ? 0 : MOVEFILE_REPLACE_EXISTING;
  if (!MoveFileExW(widen(temp_).c_str(), widen(target_).c_str(), flags)) {
    error_ = (name_ == Name::fresh ? "cannot create: " : "cannot replace: ") + system_text(GetLastError());
    return false;
  }
  temp_.clear();
  return true;
}

void OutputFile::remove_written() {
  if (temp_.empty()) return;
  DeleteFileW(widen(temp_).c_str());
  temp_.clear();
}

int OutputFile::close_fd() {
  if (fd_ < 0) return 0;
  const int err = ::_close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return err;
}

int OutputFile::seek_fd(int64_t offset, int whence) { return ::_lseeki64(fd_, offset, whence) < 0 ? errno : 0; }

int OutputFile::empty_in_place() { return 0; }

bool OutputFile::shares(int fd) const {
  if (fd_ < 0) return false;
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  const HANDLE mine = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
  const HANDLE theirs = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (theirs == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(mine, &a) ||
      !GetFileInformationByHandle(theirs, &b))
    return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace vs
