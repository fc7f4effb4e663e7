// The standard palette of the free data pack and the game-over palette.
// Indices the game uses by number are fixed; everything else is laid out
// as 16-step colour ramps, dark to light, that the art picks shades from.
#pragma once

#include <array>
#include <cstdint>

namespace vs::pack {

struct Rgb6 {
  uint8_t r, g, b;  // 0..63, the display's DAC levels
};
using Palette = std::array<Rgb6, 256>;

// Fixed indices.
constexpr int C_BLACK = 0;      // also transparent in sprites
constexpr int C_SCORE = 1;      // score letters
constexpr int C_BAR_LOW = 4;    // boss bar when low
constexpr int C_DARK_EDGE = 8;  // bar background, panels' dark edge
constexpr int C_YELLOW = 14;    // frames, outlines, logo caption
constexpr int C_WHITE = 15;
constexpr int STORY = 16;    // 16..31: story ramp, 16 brightest
constexpr int POINTER = 32;  // 32..39: mouse pointer

// 16-step ramps, shade 0 darkest .. 15 lightest.
enum Ramp : int {
  STEEL = 40,    // cool grey: hulls, stations
  BLUE = 56,     // the player's ships
  RED = 72,      // enemies
  FIRE = 88,     // dark red through orange and yellow to white
  GREEN = 104,   // enemies, items
  VIOLET = 120,  // the boss, energy
  CYAN = 136,    // lasers, glass, energy
  GOLD = 152,    // menu plates, items, trim
  RUST = 168,    // brown: rust, rock
  NAVY = 184,    // the space backdrop
  PINK = 200,    // magenta energy
  OLIVE = 216,   // khaki armour
  SAND = 232,    // warm grey
};
constexpr int RAMP_STEPS = 16;
constexpr Ramp ALL_RAMPS[] = {STEEL, BLUE, RED, FIRE, GREEN, VIOLET, CYAN, GOLD, RUST, NAVY, PINK, OLIVE, SAND};
// 248..255: single accent colours.
constexpr int ACCENT = 248;

constexpr int shade(int ramp, int s) { return ramp + (s < 0 ? 0 : s > 15 ? 15 : s); }

Palette standard_palette();
// The standard palette tinted towards a dark blood red: the play scene
// stays readable in it during the death fade-out of a game over.
Palette gameover_palette();
// 768 bytes as stored in a PCX file (8-bit levels, 63 -> 255).
std::array<uint8_t, 768> palette_bytes(const Palette& p);
// 8-bit RGB as the display shows a palette entry.
std::array<uint8_t, 3> display_rgb(const Rgb6& c);

}  // namespace vs::pack
