// The mouse: detected and configured at start-up; the game draws nothing
// with it (the control screen only shows whether one is there).
#pragma once

#include <cstdint>

namespace vs {

struct Devices;
struct Game;

// 1 when a mouse driver answers.
uint16_t init_mouse(Devices& d);
void set_max(Devices& d, int x, int y);
void set_msen(Devices& d, int xmk, int ymk, int v);
// mx, my in screen pixels (driver coordinates / 8), button the button word.
void get_mouse_pos(Game& g);
// Draw the 8x8 pointer at (mx, my) into temp[0] in colours 32..39.
void show_mouse(Game& g);

}  // namespace vs
