// The eighteen data files of the game, and whether a folder holds them.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace vs {

constexpr const char* DATA_FILES[] = {
    "gpics.pcx",  "go1.pcx",    "fly.pcx",    "bground.pcx", "ggechar.chr", "gfnt.fnt",
    "eboss1.mid", "eboss1.lef", "eboss1.rgt", "tile.map",    "HANGUL.FNT",  "test1.wav",
    "test3.wav",  "test4.wav",  "th2.wav",    "l1.wav",      "thunder.wav", "deatmetl.mod",
};

// How many of the eighteen are in `dir` as regular files (in any case).
inline int data_files_held(const std::string& dir) {
  int held = 0;
  for (const char* name : DATA_FILES) {
    struct stat st {};
    held += ::stat(data_file_path(dir, name).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
  }
  return held;
}

inline bool holds_data_files(const std::string& dir) { return data_files_held(dir) == std::ssize(DATA_FILES); }

// The player's own data folder where the XDG folders hold (not Windows):
// $XDG_DATA_HOME/vshoot, else ~/.local/share/vshoot ("" when neither is
// set to an absolute path). Players copy the original game's files there.
inline std::string xdg_user_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/vshoot";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/vshoot";
  return {};
}

}  // namespace vs
