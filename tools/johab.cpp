/*
 * Packs Unicode Hangul syllables into 16-bit codes and splits such codes into glyph indices and
 * shape sets. to_johab runs each decoded character through johab_code. johab_pieces works back
 * from a code by table lookup alone.
 */
#include "tools/johab.h"

#include "tools/fonts.h"

namespace vs::pack {

namespace {

// Johab field values of the 21 vowels and 27 finals in Unicode order.
constexpr int vowel_code[21] = {3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
// Entry 0 means no final; its value 1 leads back to glyph index 0 in table[2].
constexpr int final_code[28] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

// The composer's tables: field value to glyph index, and the shape sets.
constexpr int table[3][32] = {
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 6, 7, 8, 9, 10, 11, 0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20, 21, 0, 0},
    {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0, 0},
};
constexpr int fsttable[2][20] = {
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1},
    {0, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3},
};
// Columns are vowel indices. Row 0 gives the final's set, row 1 the initial's without a final, row
// 2 the initial's with one.
constexpr int midtable[3][22] = {
    {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0},
    {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5},
};

}  // namespace

uint16_t johab_code(char32_t s) {
  if (s < 0xAC00 || s > 0xD7A3) return 0;
  const int i = static_cast<int>(s - 0xAC00);
  const int L = i / (21 * 28), V = (i / 28) % 21, T = i % 28;
  // U+AC00 has L, V and T all 0, giving 0x8000 | 2 << 10 | 3 << 5 | 1 = 0x8861.
  return static_cast<uint16_t>(0x8000 | ((L + 2) << 10) | (vowel_code[V] << 5) | final_code[T]);
}

std::string to_johab(const std::string& utf8) {
  std::string out;
  for (char32_t c : utf8_decode(utf8)) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (const uint16_t j = johab_code(c)) {
      // The high byte's top bit is always set, but the low byte can look like ASCII (0x61 for
      // U+AC00), so readers must step in pairs.
      out.push_back(static_cast<char>(j >> 8));
      out.push_back(static_cast<char>(j & 0xff));
    }
  }
  return out;
}

JohabPieces johab_pieces(uint16_t code) {
  JohabPieces p;
  p.first = table[0][(code >> 10) & 31];
  p.mid = table[1][(code >> 5) & 31];
  p.last = table[2][code & 31];
  p.b3 = midtable[0][p.mid];
  // 0x8861 has no final and gets b2 = 0, b1 = 0; 0x8862 has one and gets 2 and 5.
  if (p.last == 0) {
    p.b2 = fsttable[0][p.first];
    p.b1 = midtable[1][p.mid];
  } else {
    p.b2 = fsttable[1][p.first];
    p.b1 = midtable[2][p.mid];
  }
  return p;
}

}  // namespace vs::pack
