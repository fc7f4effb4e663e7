/*
 * Builds a square icon by asking, for each icon pixel, which sprite pixel covers it, and leaves
 * the uncovered ones at 0, fully transparent.
 */
#include "shell/icon.h"

#include <algorithm>

#include "platform/video.h"

namespace vs {

std::vector<uint32_t> sprite_icon(const uint8_t* sprite, const uint8_t* pal, int size) {
  std::vector<uint32_t> out(static_cast<size_t>(size) * size, 0);
  const int w = sprite[0] | sprite[1] << 8;
  const int h = sprite[2] | sprite[3] << 8;
  if (w <= 0 || h <= 0) return out;
  // A 24x20 sprite at size 64 gets min(2, 3) = 2; one too large for the icon still gets 1 and is
  // cropped around its centre.
  const int k = std::max(1, std::min(size / w, size / h));
  const int ox = (size - w * k) / 2, oy = (size - h * k) / 2;
  const uint8_t* px = sprite + 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = (x - ox) / k, sy = (y - oy) / k;
      // Division truncates toward zero, so -1 / 2 is 0: without the x < ox and y < oy tests the
      // first column and row would spill into the margin.
      if (x < ox || y < oy || sx >= w || sy >= h) continue;
      const int c = px[sy * w + sx];
      if (c == 0) continue;
      const auto level = [&](int i) { return static_cast<uint32_t>(dac_level8(pal[c * 3 + i])); };
      out[static_cast<size_t>(y) * size + x] = 0xFF000000u | level(0) << 16 | level(1) << 8 | level(2);
    }
  return out;
}

}  // namespace vs
