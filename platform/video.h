// The palette and the colour registers. `pallet` is the game's current
// palette in 6-bit levels; `dac` is what the display's colour registers hold
// now. setpal and fade are the only writers of dac; the display shows the
// back buffer through dac when a frame is presented.
#pragma once

#include <cstdint>

namespace vs {

struct Video {
  uint8_t pallet[768]{};
  uint8_t dac[768]{};
  int dac_rate = 100;  // brightness in percent of the last load (100 after setpal)
};

// A colour register's 6-bit level (the top two bits ignored, as the DAC
// does) as an 8-bit level: 0 stays 0 and 63 becomes 255.
constexpr uint8_t dac_level8(uint8_t level) { return static_cast<uint8_t>((level & 63) * 255 / 63); }

void setpal(Video& v);
void fade(Video& v, int rate);

}  // namespace vs
