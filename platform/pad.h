// A game controller as the game port shows it, whichever backend reads the
// controller (SDL on the desktop, the Gamepad API in the browser): the
// south, east, west and north buttons (A, B, X, Y) are the port's buttons
// 1..4 on bits 4..7, active low; the left stick gives axis counts 0..50
// with the centre at 25, and the d-pad reads as the stick at its end. For
// the screens outside play the same reading gives the PAD_* bits.
#pragma once

#include <cstdint>

namespace vs {

struct PadState {
  bool buttons[4]{};                                           // south, east, west, north
  bool up = false, down = false, left = false, right = false;  // d-pad
  int x = 0, y = 0;                                            // left stick, -32768..32767 (right, down positive)
  bool start = false, back = false;
  // Held through buttons the player bound to a game key or to pause: one
  // bit per Action (1 << Action::up ...), platform/bindings.h.
  uint16_t bound = 0;
};

// Port bits 4..7, 0 while the button is held; bits 0..3 clear.
uint8_t pad_port_buttons(const PadState& p);
// The two axis counts: 0 at one end, 50 at the other, 25 centred.
void pad_port_axes(const PadState& p, int* x, int* y);
// PAD_* bits (platform/devices.h): the d-pad or the stick well off centre,
// the south and east buttons, Start and Back.
uint16_t pad_bits(const PadState& p);

}  // namespace vs
