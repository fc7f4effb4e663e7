// A data directory for tests: the fixture files of mkfixture, made once per
// test binary run in a fresh temporary folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vs::test {

inline std::string fresh_dir(const std::string& tag) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("vshoot-test-" + std::to_string(::getpid()) + "-" + tag);
  fs::remove_all(base);
  fs::create_directories(base);
  return base.string();
}

// A fresh copy of the fixture data set; the caller may break files in it.
inline std::string fixture_data(const std::string& tag) {
  const std::string dir = fresh_dir(tag);
  const std::string cmd = std::string(VSHOOT_MKFIXTURE) + " " + dir;
  if (std::system(cmd.c_str()) != 0) return {};
  return dir;
}

}  // namespace vs::test
