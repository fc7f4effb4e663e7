// The presentation's conversion: the colour registers' 6-bit levels as
// 32-bit 0xAARRGGBB colours, and a 640x480 picture of palette indices
// through them, written straight into a texture's memory.
#pragma once

#include <cstdint>

namespace vs {

// 256 colours from 768 DAC bytes (6-bit levels scaled to 0..255).
void dac_colours(const uint8_t* dac, uint32_t* lut);
// Rows 0..479 of `pixels` (640 a row) through `lut` into `out`, `pitch`
// bytes a row (at least 2560).
void convert_picture(const uint8_t* pixels, const uint32_t* lut, uint8_t* out, int pitch);
// Rows 0..479 through `lut` as three planes of bytes, blue, green and red,
// each 640x480 and `plane_stride` bytes from the one before.
void split_picture(const uint8_t* pixels, const uint32_t* lut, uint8_t* planes, int plane_stride);
// The same a pixel at a time: the reference the vector form is checked against.
void convert_picture_scalar(const uint8_t* pixels, const uint32_t* lut, uint8_t* out, int pitch);

}  // namespace vs
