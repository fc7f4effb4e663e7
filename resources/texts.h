// The Korean texts of the front end: the story and the logo caption. They
// are written in texts.cpp as readable Korean (UTF-8) and turned into the
// Johab bytes that the text routine draws at compile time, so a reader sees
// the words and the bytes cannot drift from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vs {

namespace johab_detail {

// Johab field code of each vowel, in Unicode's jamo order (ㅏ ㅐ ... ㅣ).
// The codes skip 8, 9, 16, 17, 24 and 25, which Johab leaves unused.
inline constexpr uint8_t vowel_code[21] = {
    3,  4,  5,  6,  7,       // ㅏ ㅐ ㅑ ㅒ ㅓ
    10, 11, 12, 13, 14, 15,  // ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ
    18, 19, 20, 21, 22, 23,  // ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ
    26, 27, 28, 29,          // ㅠ ㅡ ㅢ ㅣ
};

// Johab field code of a final (0 = none, 1..27 in Unicode's order): code 1
// is the "no final" filler and code 18 is unused.
constexpr int final_code(int t) { return t == 0 ? 1 : (t <= 16 ? t + 1 : t + 2); }

// Never defined. Reaching a call while converting at compile time stops the
// build, naming what went wrong.
void text_is_not_ascii_or_hangul_syllables();
void text_is_too_long_for_a_johab_line();

}  // namespace johab_detail

// The 16-bit Johab code of a precomposed Hangul syllable (U+AC00..U+D7A3):
// bit 15 set, then the initial, vowel and final field codes, 5 bits each.
constexpr uint16_t johab_syllable(char32_t cp) {
  const int s = static_cast<int>(cp) - 0xAC00;
  const int initial = s / (21 * 28), vowel = s / 28 % 21, final = s % 28;
  return static_cast<uint16_t>(0x8000 | (initial + 2) << 10 |
                               johab_detail::vowel_code[vowel] << 5 |
                               johab_detail::final_code(final));
}

constexpr int JOHAB_LINE_MAX = 96;  // bytes of one converted text, terminator included
using JohabLine = std::array<uint8_t, JOHAB_LINE_MAX>;

// UTF-8 text of ASCII and Hangul syllables to zero-terminated Johab bytes:
// ASCII stays one byte, a syllable becomes its code's high and low byte.
consteval JohabLine johab(std::u8string_view s) {
  JohabLine out{};
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    const unsigned lead = s[i];
    if (lead < 0x80) {
      if (lead == 0) johab_detail::text_is_not_ascii_or_hangul_syllables();
      if (n + 1 >= out.size()) johab_detail::text_is_too_long_for_a_johab_line();
      out[n++] = static_cast<uint8_t>(lead);
      i += 1;
      continue;
    }
    // Every Hangul syllable is a three-byte sequence 1110xxxx 10xxxxxx 10xxxxxx.
    if ((lead & 0xF0) != 0xE0 || i + 2 >= s.size() || (s[i + 1] & 0xC0) != 0x80 ||
        (s[i + 2] & 0xC0) != 0x80)
      johab_detail::text_is_not_ascii_or_hangul_syllables();
    const char32_t cp = (lead & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
    if (cp < 0xAC00 || cp > 0xD7A3) johab_detail::text_is_not_ascii_or_hangul_syllables();
    if (n + 2 >= out.size()) johab_detail::text_is_too_long_for_a_johab_line();
    const uint16_t code = johab_syllable(cp);
    out[n++] = static_cast<uint8_t>(code >> 8);
    out[n++] = static_cast<uint8_t>(code & 0xFF);
    i += 3;
  }
  return out;
}

constexpr int STORY_LINES = 19;

// The story, one line per entry in display order, as written and as drawn.
extern const std::array<std::u8string_view, STORY_LINES> story_text;
extern const std::array<const uint8_t*, STORY_LINES> statement;

// The makers' credit under the logo, as written and as drawn.
extern const std::u8string_view logo_caption_text;
extern const uint8_t* const logo_caption;

}  // namespace vs
