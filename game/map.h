// The scrolling stage map: the built-in tile map, the composed map picture
// kept in temp[1] (a ring of rows) and the one-pixel scroll per frame.
#pragma once

#include "render/buffers.h"

namespace vs {

struct Game;

// rt2, the half-second clock, is where the enemy schedule starts (tspoint).
void mapscroll(Game& g, int rt2);
// The kept map picture in order, top row first, into `out`.
void map_picture(const Game& g, Buffer& out);
// Tile n's pixel at column c, row r is byte n * 1024 + r * 32 + c of the
// tile set. Tiles are opaque: value 0 is stored like any other.
// All 32x32 pixels with the top-left corner at (x, y); rows past 479 are left out.
void puttile(Game& g, int x, int y, int num, Buffer& ptr);
// Row `element` of tile num, 32 pixels from (x, y) to the right.
void putparttile(Game& g, int x, int y, int element, int num, Buffer& ptr);

}  // namespace vs
