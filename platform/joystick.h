// The joystick as the game reads it: joystick A's four button bits and its
// two axis counts. Without a joystick the buttons read as all released and
// the axes as centred.
#pragma once

#include <cstdint>

namespace vs {

struct Devices;

// 1 when a joystick was found (checked once, at start-up).
int checkjoystick(Devices& d);
// Bits 4 and 5: joystick A's buttons 1 and 2, bits 6 and 7 the other two;
// a bit reads 0 while its button is held. Bits 0..3 are always 0.
uint8_t joy_button(Devices& d);
// Axis counts: a centred stick reads between 10 and 40; 9 or less is one
// end (left, up), above 40 the other (right, down).
void getjoy1xy(Devices& d, int* x, int* y);

}  // namespace vs
