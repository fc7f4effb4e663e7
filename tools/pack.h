// The whole free data pack in memory: the eighteen files by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/draw.h"
#include "resources/texts.h"
#include "tools/fonts.h"

namespace vs::pack {

struct PackFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The art before it is packed, for the preview sheets.
struct Art {
  std::vector<Image> grim, pics, tiles;
  std::vector<Image> boss;
  Image logo, menu, gameover;
  std::vector<uint8_t> hangul;
  Lang lang = Lang::ko;  // of the captions and the titles
};

// The Korean pack, or the English edition (captions and titles in English).
Art make_art(const Fonts& f, Lang lang = Lang::ko);
// The files in the order the game loads them; sounds come from the
// sound generator.
std::vector<PackFile> pack_files(const Art& art);
// The names of the eighteen files, in that order.
const std::vector<std::string>& pack_names();

}  // namespace vs::pack
