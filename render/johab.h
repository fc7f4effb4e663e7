// Johab, the two-byte code the game's Korean texts are stored in: the one
// encoder from UTF-8 (usable at compile time, so the game's texts are
// written as readable Korean and the bytes cannot drift from them), and the
// composer's rules for which jamo piece, in which of its shapes, builds a
// syllable. The text drawer, the game's texts and the data-pack generator
// all use these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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

// The composer's tables. A 5-bit field to the glyph index of its piece
// (0 = no such piece): initial code -> first (0..19), vowel code -> mid
// (0..21), final code -> last (0..27).
inline constexpr uint8_t piece[3][32] = {
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 6, 7, 8, 9, 10, 11, 0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20, 21, 0, 0},
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0, 0},
};

// Set of the vowel piece, by first.
inline constexpr uint8_t fsttable[2][20] = {
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1},  // no final
    {0, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3},  // with a final
};

// By mid: set of the final piece, and set of the initial piece.
inline constexpr uint8_t midtable[3][22] = {
    {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1},  // final's set
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0},  // initial's, no final
    {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5},  // initial's, with a final
};

// Never defined. Reaching a call while converting at compile time stops the
// build, naming what went wrong.
void text_is_not_ascii_or_hangul_syllables();
void text_is_too_long_for_a_johab_line();

}  // namespace johab_detail

// The 16-bit Johab code of a precomposed Hangul syllable (U+AC00..U+D7A3):
// bit 15 set, then the initial, vowel and final field codes, 5 bits each.
// 0 for any other character.
constexpr uint16_t johab_syllable(char32_t cp) {
  if (cp < 0xAC00 || cp > 0xD7A3) return 0;
  const int s = static_cast<int>(cp) - 0xAC00;
  const int initial = s / (21 * 28), vowel = s / 28 % 21, final = s % 28;
  return static_cast<uint16_t>(0x8000 | (initial + 2) << 10 | johab_detail::vowel_code[vowel] << 5 |
                               johab_detail::final_code(final));
}

// One character of UTF-8 text at byte i: its code point and its length. A
// malformed or cut-off sequence reads as U+FFFD, one byte long.
struct Utf8Char {
  char32_t cp = 0;
  size_t len = 1;
};

constexpr Utf8Char utf8_at(std::u8string_view s, size_t i) {
  const unsigned lead = s[i];
  if (lead < 0x80) return {lead, 1};
  const size_t n = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return {0xFFFD, 1};
  char32_t cp = lead & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const unsigned b = s[i + k];
    if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
    cp = cp << 6 | (b & 0x3F);
  }
  return {cp, n};
}

// The Johab bytes of one character: ASCII stays one byte, a syllable
// becomes its code's high and low byte; n = 0 for anything else and NUL.
struct JohabBytes {
  uint8_t n = 0;
  uint8_t b[2]{};
};

constexpr JohabBytes johab_bytes(char32_t cp) {
  if (cp > 0 && cp < 0x80) return {1, {static_cast<uint8_t>(cp), 0}};
  if (const uint16_t code = johab_syllable(cp))
    return {2, {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF)}};
  return {};
}

constexpr int JOHAB_LINE_MAX = 96;  // bytes of one converted text, terminator included
using JohabLine = std::array<uint8_t, JOHAB_LINE_MAX>;

// UTF-8 text of ASCII and Hangul syllables to zero-terminated Johab bytes,
// at compile time: any other character or a text too long for a line stops
// the build.
consteval JohabLine johab(std::u8string_view s) {
  JohabLine out{};
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    const Utf8Char c = utf8_at(s, i);
    const JohabBytes j = johab_bytes(c.cp);
    if (j.n == 0) johab_detail::text_is_not_ascii_or_hangul_syllables();
    if (n + j.n >= out.size()) johab_detail::text_is_too_long_for_a_johab_line();
    for (int k = 0; k < j.n; ++k) out[n++] = j.b[k];
    i += c.len;
  }
  return out;
}

// The same conversion at run time (the generator's previews): characters
// that are neither ASCII nor a syllable are dropped.
inline std::string to_johab(std::u8string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const Utf8Char c = utf8_at(s, i);
    const JohabBytes j = johab_bytes(c.cp);
    out.append(reinterpret_cast<const char*>(j.b), j.n);
    i += c.len;
  }
  return out;
}

inline std::string to_johab(std::string_view s) {
  return to_johab(std::u8string_view(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

// The pieces of one code, as the game's composer picks them: glyph indices
// of the initial, vowel and final (0 = no piece) and the set (shape) each is
// drawn from.
struct JohabPieces {
  int first = 0, mid = 0, last = 0;
  int b1 = 0, b2 = 0, b3 = 0;  // sets of the initial, vowel, final
};

constexpr JohabPieces johab_pieces(uint16_t code) {
  using namespace johab_detail;
  JohabPieces p;
  p.first = piece[0][(code >> 10) & 31];
  p.mid = piece[1][(code >> 5) & 31];
  p.last = piece[2][code & 31];
  p.b3 = midtable[0][p.mid];
  p.b2 = fsttable[p.last == 0 ? 0 : 1][p.first];
  p.b1 = midtable[p.last == 0 ? 1 : 2][p.mid];
  return p;
}

}  // namespace vs
