#include "shell/screenshots.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "shell/datasearch.h"

#if defined(_WIN32)
#include "platform/win_folders.h"
#endif

namespace vs {

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] == '/' ? std::string(v) : std::string();  // relative values are ignored, as XDG asks
}

// The value of `XDG_PICTURES_DIR="..."` on one line of user-dirs.dirs,
// read as xdg-user-dir reads it: "$HOME/..." or an absolute path, a
// backslash taking the next character as it is. The file is shell syntax,
// but nothing in it is expanded or run. Empty for any other line.
std::string pictures_line(const std::string& line, const std::string& home) {
  static const std::string key = "XDG_PICTURES_DIR";
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line.compare(i, key.size(), key) != 0) return {};
  i = line.find_first_not_of(" \t", i + key.size());
  if (i == std::string::npos || line[i] != '=') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line[i] != '"') return {};
  ++i;
  std::string path;
  if (line.compare(i, 5, "$HOME") == 0) {
    if (home.empty()) return {};
    path = home;
    i += 5;
    if (i < line.size() && line[i] != '/' && line[i] != '"') return {};  // "$HOMEX" is no form of the file
  } else if (i >= line.size() || line[i] != '/') {
    return {};
  }
  for (; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    path += line[i];
  }
  if (i >= line.size()) return {};  // no closing quote
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // The home folder itself is how the file says "no Pictures folder".
  return path == home ? std::string() : path;
}

// The desktop's Pictures folder from $XDG_CONFIG_HOME/user-dirs.dirs
// (~/.config/user-dirs.dirs), where desktops keep it; the last line wins.
std::string user_pictures_dir(const std::string& home) {
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (config.empty()) return {};
  std::vector<uint8_t> bytes;
  std::string why;
  if (read_whole_file(config + "/user-dirs.dirs", 64 << 10, bytes, why) != ReadStatus::ok) return {};
  std::string found, line;
  for (size_t at = 0; at <= bytes.size(); ++at) {
    if (at < bytes.size() && bytes[at] != '\n') {
      line += static_cast<char>(bytes[at]);
      continue;
    }
    if (std::string p = pictures_line(line, home); !p.empty()) found = std::move(p);
    line.clear();
  }
  return found;
}
}  // namespace

std::string screenshot_dir() {
#if defined(_WIN32)
  if (std::string pictures = windows_pictures_dir(); !pictures.empty()) return pictures;
  if (const std::string data = user_data_dir(); !data.empty()) return data + "\\screenshots";
  return {};
#else
  const std::string home = env("HOME");
  if (const std::string pictures = env("XDG_PICTURES_DIR"); !pictures.empty()) return pictures + "/vshoot";
  if (const std::string pictures = user_pictures_dir(home); !pictures.empty()) return pictures + "/vshoot";
  if (const std::string data = user_data_dir(); !data.empty()) return data + "/screenshots";
  return {};
#endif
}
std::string new_screenshot_path(const std::string& dir, std::time_t when, std::string& error) {
  namespace fs = std::filesystem;
  if (dir.empty()) {
    error = "no folder for screenshots (neither XDG_PICTURES_DIR nor HOME is set)";
    return {};
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    error = "cannot make the screenshot folder " + dir;
    return {};
  }
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = dir + "/vshoot-" + stamp;
  std::string path = base + ".png";
  for (int n = 2; fs::exists(path, ec) && n < 1000; ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace vs
