#include "platform/program.h"

#include <windows.h>

#include <cstdio>

#include "platform/win_text.h"

namespace vs {

std::string program_dir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);  // cut short: try a longer buffer
  }
  const std::string exe = narrow(path);
  return exe.substr(0, exe.find_last_of("\\/") + 1);
}

namespace {
// A stream whose handle leads nowhere (a program of the windows subsystem
// gets none) is joined to the console; one sent to a file or a pipe stays.
void join(DWORD which, const char* device, const char* mode, std::FILE* stream) {
  const HANDLE h = GetStdHandle(which);
  if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) return;
  if (std::freopen(device, mode, stream) != nullptr)
    std::setvbuf(stream, nullptr, stream == stderr ? _IONBF : _IOLBF, BUFSIZ);
}
}  // namespace

void attach_console() {
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop: no console
  join(STD_OUTPUT_HANDLE, "CONOUT$", "w", stdout);
  join(STD_ERROR_HANDLE, "CONOUT$", "w", stderr);
  join(STD_INPUT_HANDLE, "CONIN$", "r", stdin);
}

}  // namespace vs
