// SDL scan codes as the PC keyboard controller reports them (scan code set
// 1): what each key sends when it goes down and when it comes up.
#pragma once

#include <cstdint>

namespace vs {

struct KeyBytes {
  uint8_t n = 0;        // number of bytes
  uint8_t bytes[6]{};
};

// sdl_scancode is an SDL_Scancode value; `down` the key's direction.
// Unknown keys send nothing.
KeyBytes set1_bytes(int sdl_scancode, bool down);

}  // namespace vs
