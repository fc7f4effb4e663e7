// The game's Korean texts: the story, the logo caption and the score
// caption. They are written in texts.cpp as readable Korean (UTF-8) and
// turned into the Johab bytes that the text routine draws at compile time
// (render/johab.h), so a reader sees the words and the bytes cannot drift
// from them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "render/johab.h"

namespace vs {

constexpr int STORY_LINES = 19;

// The story, one line per entry in display order, as written and as drawn.
extern const std::array<std::u8string_view, STORY_LINES> story_text;
extern const std::array<const uint8_t*, STORY_LINES> statement;

// The makers' credit under the logo, as written and as drawn.
extern const std::u8string_view logo_caption_text;
extern const uint8_t* const logo_caption;

// The label before the score in play, as written and as drawn.
extern const std::u8string_view score_caption_text;
extern const uint8_t* const score_caption;

}  // namespace vs
