// The four full-screen pictures (640x480): the logo, the menu background,
// the game-over picture, and the palette file.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/draw.h"
#include "resources/texts.h"
#include "tools/fonts.h"

namespace vs::pack {

constexpr int PIC_W = 640, PIC_H = 480;

Image logo_picture(const Fonts& f, Lang lang = Lang::ko);      // "fly.pcx"
Image menu_background(const Fonts& f);                         // "bground.pcx"
Image gameover_picture(const Fonts& f, Lang lang = Lang::ko);  // "go1.pcx", in its own palette
Image palette_picture();                                       // "gpics.pcx": a swatch of the palette

}  // namespace vs::pack
