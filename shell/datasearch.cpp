#include "shell/datasearch.h"

#include <cstdlib>

#include "resources/datafiles.h"

#if defined(_WIN32)
#include "platform/win_folders.h"
#endif

namespace vs {

std::string user_data_dir() {
#if defined(_WIN32)
  return windows_app_data_dir();
#else
  return xdg_user_data_dir();
#endif
}

DataSearch find_data_dir(const std::string& installed) {
  DataSearch s;
  s.searched.push_back(".");
  int most = data_files_held("");
  if (most == std::ssize(DATA_FILES)) return s;
  for (const std::string& dir : {user_data_dir(), installed}) {
    if (dir.empty()) continue;
    s.searched.push_back(dir);
    const int held = data_files_held(dir);
    if (held > most) {
      most = held;
      s.dir = dir;
    }
    if (held == std::ssize(DATA_FILES)) return s;
  }
  // None complete: the fullest (the first of equals), so that the start-up
  // names a file that is really missing there, not the empty current
  // folder's first.
  return s;
}

}  // namespace vs
