// Opening outside files for reading on Windows: the path, UTF-8, goes
// through the wide calls; only a regular file is opened (a folder or a
// device such as NUL or CON is refused with its kind), always as binary.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/win_text.h"

namespace vs {

std::FILE* open_regular_file(const std::string& path, std::string& why) {
  const std::wstring wide = widen(path);
  struct _stat64 st {};
  if (::_wstat64(wide.c_str(), &st) != 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  const auto refuse = [&](unsigned mode) {
    why = std::string("is ") + file_kind(static_cast<mode_t>(mode)) + ", not a regular file";
    return nullptr;
  };
  if (!S_ISREG(st.st_mode)) return refuse(st.st_mode);
  std::FILE* f = ::_wfopen(wide.c_str(), L"rb");
  if (f == nullptr) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return nullptr;
  }
  // Checked again on what was really opened (the name may lead elsewhere now).
  if (::_fstat64(::_fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return refuse(st.st_mode);
  }
  return f;
}

}  // namespace vs
