#include "shell/screenshots.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vs {

namespace {
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] == '/' ? std::string(v) : std::string();  // relative values are ignored, as XDG asks
}
}  // namespace

std::string screenshot_dir() {
  if (const std::string pictures = env("XDG_PICTURES_DIR"); !pictures.empty()) return pictures + "/vshoot";
  if (const std::string data = env("XDG_DATA_HOME"); !data.empty()) return data + "/vshoot/screenshots";
  if (const std::string home = env("HOME"); !home.empty()) return home + "/.local/share/vshoot/screenshots";
  return {};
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
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = dir + "/vshoot-" + stamp;
  std::string path = base + ".png";
  for (int n = 2; fs::exists(path, ec) && n < 1000; ++n) path = base + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace vs
