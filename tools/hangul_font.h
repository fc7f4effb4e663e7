// "HANGUL.FNT": the 16x16 jamo pieces of the game's Johab composer,
// 8 shapes of each of 19 initials, 4 of each of 21 vowels and 4 of each
// of 27 finals, drawn as one-pixel strokes into the part of the cell that
// each shape owns, so that any composed syllable keeps its pieces apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vs::pack {

constexpr int HANGUL_FNT_BYTES = 11520;
constexpr int HF1_OFFSET = 0, HF2_OFFSET = 5120, HF3_OFFSET = 7936;

using Glyph16 = std::array<uint8_t, 32>;

std::vector<uint8_t> make_hangul_fnt();

// The three pieces a code is composed from (empty where it has none),
// taken from the font bytes with the game's rules.
struct ComposedPieces {
  Glyph16 piece[3]{};  // initial, vowel, final
};
ComposedPieces compose_pieces(const std::vector<uint8_t>& fnt, uint16_t code);
Glyph16 compose(const std::vector<uint8_t>& fnt, uint16_t code);
inline bool glyph_bit(const Glyph16& g, int x, int y) {
  return (g[static_cast<size_t>(y * 2 + (x >> 3))] >> (7 - (x & 7))) & 1;
}

}  // namespace vs::pack
