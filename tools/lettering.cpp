/*
 * Paints coverage masks as outlined, graded text in palette colours and builds bevelled plates. A
 * mask from fitted can go straight to letter, which lays the outline first and the fill over it;
 * plate works alone and replaces the whole image.
 */
#include "tools/lettering.h"

#include <algorithm>
#include <cmath>

#include "tools/palette.h"

namespace vs::pack {

void letter(Image& img, const Mask& m, int x, int y, const Letter& s) {
  const int ow = s.outline ? s.outline_width : 0;
  if (s.outline) {
    for (int j = -ow; j < m.h + ow; ++j)
      for (int i = -ow; i < m.w + ow; ++i) {
        bool near = false;
        // The + 1 widens the disc: width 1 allows 2, so diagonal neighbours count; width 2 allows
        // 5, taking in (1, 2) but not (2, 2).
        for (int dj = -ow; dj <= ow && !near; ++dj)
          for (int di = -ow; di <= ow && !near; ++di)
            if (di * di + dj * dj <= ow * ow + 1) near = m.at(i + di, j + dj) > 96;
        if (near) img.set(x + i, y + j, s.outline);
      }
  }
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      const int a = m.at(i, j);
      if (a <= 96) continue;
      // A one-row mask takes the top level, avoiding a division by zero.
      const float t = m.h > 1 ? static_cast<float>(j) / static_cast<float>(m.h - 1) : 0;
      float level = s.top + (s.bottom - s.top) * t;
      if (a < 180) level *= 0.8f;  // soften the edges towards the outline
      img.set(x + i, y + j, banded(s.ramp, level));
    }
}

Mask fitted(const Typeface& face, const std::string& text, int px, int max_w, int letter_gap) {
  for (int size = px; size > 6; --size) {
    Mask m = face.render(text, size, letter_gap);
    if (m.w <= max_w) return m;
  }
  // Last resort, without the gap; this may still exceed max_w.
  return face.render(text, 7, 0);
}

void plate(Image& img, int ramp, float tone, float bevel) {
  Relief r(img.w, img.h);
  const float hw = static_cast<float>(img.w) / 2 - 0.5f, hh = static_cast<float>(img.h) / 2 - 0.5f;
  // Corner cut, at most 6 pixels: height 20 gives hh 9.5 and a cut of 4.75.
  const float c = std::min(6.0f, hh * 0.5f);
  r.place.cx = static_cast<float>(img.w) / 2;
  r.place.cy = static_cast<float>(img.h) / 2;
  r.slab({{-hw + c, -hh},
          {hw - c, -hh},
          {hw, -hh + c},
          {hw, hh - c},
          {hw - c, hh},
          {-hw + c, hh},
          {-hw, hh - c},
          {-hw, -hh + c}},
         bevel, bevel * 1.2f, ramp, tone);
  img = r.render(1.0f);
}

}  // namespace vs::pack
