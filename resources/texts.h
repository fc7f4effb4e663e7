// The game's own texts: the story, the logo caption and the score caption,
// in Korean as the game was written and in our English translation. They
// are written in texts.cpp as readable text (UTF-8) and turned into the
// bytes that the text routine draws at compile time (render/johab.h), so a
// reader sees the words and the bytes cannot drift from them. English is
// plain ASCII, which the text routine draws with the 8x8 character set.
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

// The language of the game's own texts (vshoot --lang, mkdata --lang).
enum class Lang { ko, en };

// One language's texts, as written and as drawn.
struct Texts {
  const std::array<std::u8string_view, STORY_LINES>& story_text;
  const std::array<const uint8_t*, STORY_LINES>& statement;
  std::u8string_view logo_caption_text;
  const uint8_t* logo_caption;
  std::u8string_view score_caption_text;
  const uint8_t* score_caption;
};

// Korean: the names above. English: our translation, line for line.
const Texts& texts_for(Lang lang);

}  // namespace vs
