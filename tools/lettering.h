// Lettering for pictures: a FreeType coverage mask coloured with a ramp
// gradient and a dark outline, in palette colours only.
#pragma once

#include "tools/draw.h"
#include "tools/fonts.h"

namespace vs::pack {

struct Letter {
  int ramp;           // fill ramp
  float top, bottom;  // fill level at the top and bottom of the ink
  int outline;        // outline colour, 0 for none
  int outline_width;  // 1 or 2
};

// Draw the mask with its top-left at (x, y).
void letter(Image& img, const Mask& m, int x, int y, const Letter& style);
// Render `text` at the largest size up to `px` that fits `max_w` wide.
Mask fitted(const Typeface& face, const std::string& text, int px, int max_w, int letter = 0);
// A bevelled plate over the whole image (a rounded rectangle).
void plate(Image& img, int ramp, float tone, float bevel);

}  // namespace vs::pack
