// "tile.map": 320 opaque 32x32 tiles. The stage uses 0 (space), 1 (a
// girder across it), 2 and 4 (rocks and wreckage near the end), 15 (hull
// plating), 16/17 (the hull's lit lower edge), and the framed deck
// 35/36/37, 55/57, 75/76/77. The rest are variations for other maps.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/draw.h"

namespace vs::pack {

constexpr int TILE_COUNT = 320;
std::vector<Image> make_tiles();
std::vector<uint8_t> tile_bytes(const std::vector<Image>& tiles);

// The stage map of the game (135 rows of 20 tiles, top row first), for
// the preview of the whole stage.
std::vector<std::vector<int>> stage_map();

}  // namespace vs::pack
