// The mouse: detected and configured at start-up; the game draws nothing
// with it (the control screen only shows whether one is there).
#pragma once

#include <cstdint>
#include <span>

namespace vs {

struct Devices;
struct Input;

// 1 when a mouse driver answers.
uint16_t init_mouse(Devices& d);
void set_max(Devices& d, int x, int y);
void set_msen(Devices& d, int xmk, int ymk, int v);
// mx, my in screen pixels (driver coordinates / 8), button the button word.
void get_mouse_pos(Devices& d, Input& in);
// Draw the 8x8 pointer at (mx, my) in colours 32..39 into a 640-column
// picture (the back buffer); stores outside `dst` are dropped.
void show_mouse(const Input& in, std::span<uint8_t> dst);

}  // namespace vs
