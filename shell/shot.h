// Screenshots: the presented picture through the colour registers as the
// display showed them, as a PNG file.
#pragma once

#include <cstdint>
#include <string>

namespace vs {

// pixels: 640x480 palette indices; dac: 768 bytes of 6-bit levels.
bool write_png_shot(const std::string& path, const uint8_t* pixels, const uint8_t* dac, std::string& error);

}  // namespace vs
