// The game's icon for the desktop: the player's ship, as the pack draws it,
// on a transparent square.
#pragma once

#include <string>

namespace vs::pack {

// Writes a size x size RGBA PNG of the ship; false with `err` on failure.
bool write_ship_icon(const std::string& path, int size, std::string& err);

}  // namespace vs::pack
