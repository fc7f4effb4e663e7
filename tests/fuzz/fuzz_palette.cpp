// A palette taken from the end of a PCX file, whatever the file's length.
#include "render/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t pal[768] = {};
  vs::readpal(std::span<const uint8_t>(data, size), pal);
  for (const uint8_t v : pal)
    if (v > 63) __builtin_trap();  // the DAC takes 6-bit levels
  return 0;
}
