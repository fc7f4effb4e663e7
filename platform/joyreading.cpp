/*
 * Copies the wrapped device's state into the members that the getters return.
 */
#include "platform/joyreading.h"

namespace vs {

void LatchedJoystick::sample() {
  now_.buttons = static_cast<uint8_t>(device_.buttons() & 0xF0);
  device_.axes(&now_.x, &now_.y);
  pad_ = device_.pad();
  bound_ = device_.bound_actions();
}

}  // namespace vs
