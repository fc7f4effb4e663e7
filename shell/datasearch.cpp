#include "shell/datasearch.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "resources/datafiles.h"

namespace vs {

namespace {
std::string user_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/vshoot";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/vshoot";
  return {};
}
}  // namespace

DataSearch find_data_dir(const std::string& installed) {
  DataSearch s;
  s.searched.push_back(".");
  if (holds_data_files("")) return s;
  std::error_code ec;
  const bool is_installed = !installed.empty() && std::filesystem::is_directory(installed, ec);
  for (const std::string& dir : {user_data_dir(), is_installed ? installed : std::string()}) {
    if (dir.empty()) continue;
    s.searched.push_back(dir);
    if (holds_data_files(dir)) {
      s.dir = dir;
      return s;
    }
  }
  return s;  // none: the current folder, whose missing file the start-up names
}

}  // namespace vs
