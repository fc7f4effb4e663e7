// PNG output for the preview sheets (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/draw.h"
#include "tools/palette.h"

namespace vs::pack {

// Write an 8-bit RGB picture (RGBA with `alpha`); false (with errno-style
// message in err) on failure.
bool write_png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, std::string& err,
               bool alpha = false);
// An indexed image through a palette as the display shows it.
std::vector<uint8_t> to_rgb(const Image& img, const Palette& pal);

}  // namespace vs::pack
