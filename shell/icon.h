// The window's icon: the player's ship from the loaded sprites, so an
// original data directory gives the original ship.
#pragma once

#include <cstdint>
#include <vector>

namespace vs {

// size x size pixels of 0xAARRGGBB: the sprite record (xsize, ysize, then
// palette indices; 0 transparent) enlarged by whole multiples and centred,
// through the 6-bit palette `pal`.
std::vector<uint32_t> sprite_icon(const uint8_t* sprite, const uint8_t* pal, int size);

}  // namespace vs
