#include "platform/mouse.h"

#include "render/buffers.h"
#include "game/world.h"

namespace vs {

namespace {
// The pointer picture, one byte per row, bit 7 the leftmost column.
constexpr uint8_t MC[8] = {0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xCC, 0x82, 0x81};
constexpr uint8_t mmask = 0x80;
}  // namespace

uint16_t init_mouse(Devices& d) { return d.mouse != nullptr && d.mouse->reset() ? 1 : 0; }

void set_max(Devices& d, int x, int y) {
  if (d.mouse) d.mouse->set_range(x, y);
}

void set_msen(Devices& d, int xmk, int ymk, int v) {
  if (d.mouse) d.mouse->set_sensitivity(xmk, ymk, v);
}

void get_mouse_pos(Game& g) {
  int x = 0, y = 0, b = 0;
  if (g.dev.mouse) g.dev.mouse->position(&x, &y, &b);
  g.input.mx = static_cast<uint16_t>(x >> 3);
  g.input.my = static_cast<uint16_t>(y >> 3);
  g.input.button = static_cast<uint16_t>(b);
}

void show_mouse(Game& g) {
  Buffer& dst = g.gfx.temp[0];
  for (int j = 0; j < 8; ++j) {
    if (g.input.my + j > 479) break;
    for (int i = 0; i < 8; ++i) {
      if (g.input.mx + i > 639) break;
      if (MC[j] & (mmask >> i)) pp(g.input.mx + i, g.input.my + j, 32 + i, dst);
    }
  }
}

}  // namespace vs
