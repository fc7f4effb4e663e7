// Keys as the PC keyboard controller reports them (scan code set 1): what
// each key sends when it goes down and when it comes up. One table serves
// every backend. A key is named by its USB HID usage (keyboard page), which
// is what SDL's scan codes are, and by its KeyboardEvent.code name, which is
// how browsers name it; both are positions, not letters, so the key in the
// A position is the special weapon on any layout.
#pragma once

#include <cstdint>
#include <string_view>

namespace vs {

struct KeyBytes {
  uint8_t n = 0;        // number of bytes
  uint8_t bytes[6]{};
};

// usb_usage is a USB HID keyboard usage (an SDL_Scancode value); `down` the
// key's direction. Unknown keys send nothing.
KeyBytes set1_bytes(int usb_usage, bool down);
// The same for a browser's KeyboardEvent.code ("KeyA", "ArrowUp", ...).
KeyBytes set1_bytes(std::string_view code, bool down);

}  // namespace vs
