/*
 * Reads the joystick through Devices, substituting an idle stick when the pointer is null.
 */
#include "platform/joystick.h"

#include "platform/devices.h"

namespace vs {

int checkjoystick(Devices& d) { return d.joy != nullptr && d.joy->present() ? 1 : 0; }

uint8_t joy_button(Devices& d) {
  if (d.joy == nullptr) return 0xF0;  // an empty port: every button bit high
  return static_cast<uint8_t>(d.joy->buttons() & 0xF0);
}

void getjoy1xy(Devices& d, int* x, int* y) {
  *x = 0;
  *y = 0;
  // 25 lies inside the 10..40 centre band, so no direction registers.
  if (d.joy == nullptr) {
    *x = 25;
    *y = 25;
    return;
  }
  d.joy->axes(x, y);
}

}  // namespace vs
