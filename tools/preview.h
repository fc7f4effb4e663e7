// Contact sheets of the data pack for review by eye (PNG).
#pragma once

#include <string>

#include "tools/fonts.h"
#include "tools/pack.h"

namespace vs::pack {

// Writes the preview PNGs into dir; false with a message on failure.
bool write_previews(const std::string& dir, const Art& art, const Fonts& f, std::string& err);

}  // namespace vs::pack
