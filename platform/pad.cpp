#include "platform/pad.h"

#include <algorithm>

#include "platform/devices.h"

namespace vs {

namespace {
// The game port's measurement is bounded here by construction: 0..50, so an
// axis counts as pushed (9 or less, above 40) from 60.8 % of its travel.
int count(int v) { return std::clamp((v + 32768) * 51 / 65536, 0, 50); }
}  // namespace

uint8_t pad_port_buttons(const PadState& p) {
  uint8_t port = 0xF0;
  for (int b = 0; b < 4; ++b)
    if (p.buttons[b]) port &= static_cast<uint8_t>(~(0x10 << b));
  return port;
}

void pad_port_axes(const PadState& p, int* x, int* y) {
  int ax = p.x, ay = p.y;
  if (p.left) ax = -32768;
  if (p.right) ax = 32767;
  if (p.up) ay = -32768;
  if (p.down) ay = 32767;
  *x = count(ax);
  *y = count(ay);
}

uint16_t pad_bits(const PadState& p) {
  int x = 25, y = 25;
  pad_port_axes(p, &x, &y);
  uint16_t bits = 0;
  if (x <= 12) bits |= PAD_LEFT;
  if (x >= 38) bits |= PAD_RIGHT;
  if (y <= 12) bits |= PAD_UP;
  if (y >= 38) bits |= PAD_DOWN;
  if (p.buttons[0]) bits |= PAD_SOUTH;
  if (p.buttons[1]) bits |= PAD_EAST;
  if (p.start) bits |= PAD_START;
  if (p.back) bits |= PAD_BACK;
  return bits;
}

}  // namespace vs
