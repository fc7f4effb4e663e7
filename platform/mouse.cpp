/*
 * Passes set-up and polling to the mouse device when one exists, and draws the pointer at the
 * stored position.
 */
#include "platform/mouse.h"

#include "platform/devices.h"
#include "platform/input.h"

namespace vs {

namespace {
// The pointer picture, one byte per row, bit 7 the leftmost column.
constexpr uint8_t MC[8] = {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xCC, 0x82, 0x81};
constexpr uint8_t mmask = 0x80;
constexpr int PICTURE_W = 640;
}  // namespace

uint16_t init_mouse(Devices& d) { return d.mouse != nullptr && d.mouse->reset() ? 1 : 0; }

void set_max(Devices& d, int x, int y) {
  if (d.mouse) d.mouse->set_range(x, y);
}

void set_msen(Devices& d, int xmk, int ymk, int v) {
  if (d.mouse) d.mouse->set_sensitivity(xmk, ymk, v);
}

void get_mouse_pos(Devices& d, Input& in) {
  int x = 0, y = 0, b = 0;
  if (d.mouse) d.mouse->position(&x, &y, &b);
  // Eight driver units make one pixel, fractions dropped: a reading of 805 gives column 100.
  in.mx = static_cast<uint16_t>(x >> 3);
  in.my = static_cast<uint16_t>(y >> 3);
  in.button = static_cast<uint16_t>(b);
}

void show_mouse(const Input& in, std::span<uint8_t> dst) {
  for (int j = 0; j < 8; ++j) {
    if (in.my + j > 479) break;
    for (int i = 0; i < 8; ++i) {
      // Past column 639 the offset would land at the start of the next row.
      if (in.mx + i > 639) break;
      // Clear bits leave the picture untouched: row 1, 0xC0, paints only columns 0 and 1, in
      // colours 32 and 33.
      if (!(MC[j] & (mmask >> i))) continue;
      const size_t off = static_cast<size_t>(in.my + j) * PICTURE_W + static_cast<size_t>(in.mx + i);
      if (off < dst.size()) dst[off] = static_cast<uint8_t>(32 + i);
    }
  }
}

}  // namespace vs
