/*
 * Loads dac from pallet, at full or scaled brightness.
 */
#include "platform/video.h"

#include <cstring>

namespace vs {

void setpal(Video& v) {
  std::memcpy(v.dac, v.pallet, sizeof v.dac);
  v.dac_rate = 100;
}

// Scales pallet, not dac, so repeated fades don't compound: 63 at rate 50 gives 31.
void fade(Video& v, int rate) {
  for (int i = 0; i < 768; ++i) v.dac[i] = static_cast<uint8_t>((v.pallet[i] * rate) / 100);
  v.dac_rate = rate;
}

}  // namespace vs
