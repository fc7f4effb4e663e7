// The scrolling stage map: the built-in tile map, the composed map picture
// in temp[1] and the one-pixel scroll per frame.
#pragma once

namespace vs {

struct Game;

void mapscroll(Game& g);

}  // namespace vs
