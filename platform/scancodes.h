// Scan codes of the PC keyboard controller (scan code set 1): the keys the
// game reads, by name, and what each key of today's keyboards sends when it
// goes down and when it comes up. One table serves every backend: a key is
// named by its USB HID usage (keyboard page), which is what SDL's scan codes
// are, and by its KeyboardEvent.code name, which is how browsers name it;
// both are positions, not letters, so the key in the A position is the
// special weapon on any layout.
#pragma once

#include <cstdint>
#include <string_view>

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
  uint8_t n = 0;  // number of bytes
  uint8_t bytes[6]{};
};

// usb_usage is a USB HID keyboard usage (an SDL_Scancode value); `down` the
// key's direction. Unknown keys send nothing.
KeyBytes set1_bytes(int usb_usage, bool down);
// The same for a browser's KeyboardEvent.code ("KeyA", "ArrowUp", ...).
KeyBytes set1_bytes(std::string_view code, bool down);

}  // namespace vs
