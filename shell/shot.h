// Screenshots: the presented picture through the colour registers as the
// display showed them, as a PNG file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/outfile.h"

namespace vs {

// pixels: 640x480 palette indices; dac: 768 bytes of 6-bit levels. The
// file is written as every output is (OutputFile): a regular file under a
// temporary name, taking its name when whole, so an earlier picture of that
// name is never lost; `name` fresh never replaces a file.
bool write_png_shot(const std::string& path, const uint8_t* pixels, const uint8_t* dac, std::string& error,
                    OutputFile::Name name = OutputFile::Name::replace);

}  // namespace vs
