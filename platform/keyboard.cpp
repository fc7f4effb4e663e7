#include "platform/input.h"

namespace vs {

void setting_interrupt(Input& in) {
  for (int k = 0; k < 128; ++k) {
    in.scan[k] = 0;
    in.asci[k] = 0;
  }
}

// Every byte above 0x7F counts as the release of its low seven bits, the
// 0xE0 prefix included (it clears entry 0x60), as on the original handler.
void keyboard(Input& in, uint8_t byte) {
  in.kport = byte;
  in.kcode = byte & 0x7F;
  if (in.kport <= 0x7F) {
    if (in.scan[in.kcode] == 0) {  // the keyboard's auto-repeat changes nothing
      in.scan[in.kcode] = 1;
      in.asci[in.kcode] = 1;
    }
  } else {
    in.scan[in.kcode] = 0;
  }
}

}  // namespace vs
