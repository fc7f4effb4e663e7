// The captions the pictures carry, in the pack's language: every Korean
// caption beside our English translation (mkdata --lang en).
#pragma once

#include <span>
#include <string>

#include "resources/texts.h"

namespace vs::pack {

struct Caption {
  const char* ko;
  const char* en;  // "" where the picture needs no English line
};

// Every caption of the front-end pictures, the logo and the game-over
// picture.
std::span<const Caption> captions();

// `ko` in the pack's language: itself, or its translation (itself when the
// table has none).
std::string caption(const std::string& ko, Lang lang);

}  // namespace vs::pack
