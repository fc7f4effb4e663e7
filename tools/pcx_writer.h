// PCX files as the game reads them: version 5, one 8-bit plane, run-length
// encoded scan lines of exactly the picture's width, then the marker byte
// 12 and the 256-colour palette.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/draw.h"
#include "tools/palette.h"

namespace vs::pack {

std::vector<uint8_t> pcx_file(const Image& img, const Palette& pal);

// Run-length encoding of one scan line. Runs never cross the end of the
// line, and values of 0xC0 and above always go in a run.
void pcx_encode_line(const uint8_t* line, int n, std::vector<uint8_t>& out);

}  // namespace vs::pack
