// Scan codes of the PC keyboard controller (scan code set 1): the keys the
// game reads, by name, and what each SDL key sends when it goes down and
// when it comes up.
#pragma once

#include <cstdint>

namespace vs {

// Make codes of the keys the game reads; the key tables are indexed by them.
namespace key {
constexpr uint8_t ESC = 0x01;
constexpr uint8_t ENTER = 0x1c;
constexpr uint8_t CTRL = 0x1d;
constexpr uint8_t A = 0x1e;
constexpr uint8_t SPACE = 0x39;
constexpr uint8_t UP = 0x48;
constexpr uint8_t LEFT = 0x4b;
constexpr uint8_t RIGHT = 0x4d;
constexpr uint8_t DOWN = 0x50;
}  // namespace key

struct KeyBytes {
  uint8_t n = 0;        // number of bytes
  uint8_t bytes[6]{};
};

// sdl_scancode is an SDL_Scancode value; `down` the key's direction.
// Unknown keys send nothing.
KeyBytes set1_bytes(int sdl_scancode, bool down);

}  // namespace vs
