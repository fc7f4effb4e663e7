// Johab (combination) codes of Hangul syllables, and the game's rules for
// which jamo piece and which of its shapes (set) a syllable is built from.
#pragma once

#include <cstdint>
#include <string>

namespace vs::pack {

// The Johab code of a precomposed Unicode syllable (U+AC00..U+D7A3), else 0.
uint16_t johab_code(char32_t syllable);
// UTF-8 text as the game stores it: two bytes per syllable, ASCII as is.
// Characters that are neither are dropped.
std::string to_johab(const std::string& utf8);

// The pieces of one code, as the game's composer picks them.
struct JohabPieces {
  int first = 0, mid = 0, last = 0;  // glyph indices, 0 = no piece
  int b1 = 0, b2 = 0, b3 = 0;        // sets of the initial, vowel, final
};
JohabPieces johab_pieces(uint16_t code);

}  // namespace vs::pack
