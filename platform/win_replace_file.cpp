// replace_file on Windows: the same promises as replace_file.cpp's. The new
// bytes go to a hidden temporary file beside the old one, are flushed to
// the disk, and take its name with MoveFileExW (write-through); a folder,
// a device name or a read-only file is never written. Paths are UTF-8.
#include "platform/replace_file.h"

#include <process.h>
#include <windows.h>

#include <filesystem>

#include "platform/win_text.h"

namespace vs {

bool replace_file(const std::string& path, std::string_view bytes, std::string& error) {
  const std::wstring wide = widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    error = "is a folder, a device or read-only; not written";
    return false;
  }
  const size_t sep = path.find_last_of("\\/");
  const std::string dir = sep == std::string::npos ? "" : path.substr(0, sep);
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(widen(dir)), ec);
    if (ec) {
      error = "cannot create the folder " + dir + ": " + ec.message();
      return false;
    }
  }
  const std::string temp = (dir.empty() ? "" : dir + "\\") + "." + path.substr(sep + 1).substr(0, 200) + "." +
                           std::to_string(::_getpid()) + ".part";
  const std::wstring wtemp = widen(temp);
  const HANDLE h = CreateFileW(wtemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = "cannot write: " + system_text(GetLastError());
    return false;
  }
  bool ok = true;
  while (ok && !bytes.empty()) {
    DWORD n = 0;
    const DWORD ask = static_cast<DWORD>(bytes.size() > (1u << 30) ? (1u << 30) : bytes.size());
    ok = WriteFile(h, bytes.data(), ask, &n, nullptr) && n > 0;
    bytes.remove_prefix(n);
  }
  ok = ok && FlushFileBuffers(h);
  if (!ok) error = "cannot write: " + system_text(GetLastError());
  CloseHandle(h);
  if (ok && !MoveFileExW(wtemp.c_str(), wide.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    error = "cannot replace it: " + system_text(GetLastError());
  }
  if (!ok) DeleteFileW(wtemp.c_str());
  return ok;
}

}  // namespace vs
