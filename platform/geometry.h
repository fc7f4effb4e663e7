// The window's size and place as the settings file keeps them between
// runs: "WIDTHxHEIGHT", or "WIDTHxHEIGHT+X+Y" with the place of its top
// left corner on the desktop (X and Y may be negative: a display left of
// or above the first).
#pragma once

#include <string>
#include <string_view>

namespace vs {

struct WindowGeometry {
  int w = 0, h = 0;  // 0: not given
  bool placed = false;
  int x = 0, y = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// The sizes a window can have: from half the picture to eight times it.
constexpr int MIN_WINDOW_W = 320, MIN_WINDOW_H = 240;
constexpr int MAX_WINDOW_W = 5120, MAX_WINDOW_H = 3840;

std::string geometry_text(const WindowGeometry& g);
// False for anything but the two forms, or a size out of those bounds.
bool parse_geometry(std::string_view text, WindowGeometry& g);

}  // namespace vs
