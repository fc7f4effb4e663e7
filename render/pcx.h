// PCX pictures (8-bit, run-length encoded, 256-colour palette at the end)
// and palette files. Both work on the bytes of a whole file; reading the
// file is the resource layer's business, which also checks the length
// (at least 128 header + 1 marker + 768 palette bytes).
#pragma once

#include <cstdint>
#include <span>

#include "render/buffers.h"

namespace vs {

constexpr int PCX_HEADER = 128;
constexpr int PCX_MIN_FILE = 897;  // header, marker and palette
constexpr int PCX_TAIL = 869;      // file length - encoded bytes read

struct PCX {
  uint8_t maker, ver, code, bit;
  uint16_t x1, y1, x2, y2, mx, my;
  uint8_t pal[48];
  uint8_t mode, plane;
  uint16_t nubi, info, hres, vres;
  uint8_t extra[54];
};

// The header fields of a file of at least 128 bytes (all zero otherwise).
PCX pcx_header(std::span<const uint8_t> file);

// Decode the picture of a PCX file into ptr from its top-left corner.
// Never reads past the file's bytes nor writes past the buffer; a file of
// fewer than PCX_MIN_FILE bytes changes nothing.
void readpcx(std::span<const uint8_t> file, Buffer& ptr);
// The last 768 bytes of the file, shifted down to 6-bit DAC levels
// (a file shorter than that leaves des as it was).
void readpal(std::span<const uint8_t> file, uint8_t des[768]);

}  // namespace vs
