#include "tools/icon.h"

#include <vector>

#include "tools/palette.h"
#include "tools/png.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {
// The ship model spans about 70 units nose to tail and wing to wing.
constexpr float SHIP_SPAN = 80.0f;
}  // namespace

bool write_ship_icon(const std::string& path, int size, std::string& err) {
  const Image ship = player_ship_scaled(size, size, static_cast<float>(size) / SHIP_SPAN, 0.0f);
  const Palette pal = standard_palette();
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (size_t i = 0; i < ship.px.size(); ++i) {
    if (ship.px[i] == 0) continue;  // colour 0 is the sprites' transparent colour
    const auto c = display_rgb(pal[ship.px[i]]);
    rgba[i * 4] = c[0];
    rgba[i * 4 + 1] = c[1];
    rgba[i * 4 + 2] = c[2];
    rgba[i * 4 + 3] = 255;
  }
  return write_png(path, size, size, rgba, err, true);
}

}  // namespace vs::pack
