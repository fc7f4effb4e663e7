// The eighteen data files of the game, and whether a folder holds them.
#pragma once

#include <string>

#include "platform/files.h"

namespace vs {

constexpr const char* DATA_FILES[] = {
    "gpics.pcx",  "go1.pcx",    "fly.pcx",    "bground.pcx", "ggechar.chr", "gfnt.fnt",
    "eboss1.mid", "eboss1.lef", "eboss1.rgt", "tile.map",    "HANGUL.FNT",  "test1.wav",
    "test3.wav",  "test4.wav",  "th2.wav",    "l1.wav",      "thunder.wav", "deatmetl.mod",
};

// Every one of the eighteen is in `dir` as a regular file (in any case).
inline bool holds_data_files(const std::string& dir) {
  for (const char* name : DATA_FILES) {
    struct stat st {};
    if (::stat(data_file_path(dir, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  }
  return true;
}

}  // namespace vs
