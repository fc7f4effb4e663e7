// The generated jamo font: composed by the game's own composer, every
// syllable keeps its pieces apart and inside the cell, no two syllables
// look the same, and every text the game shows is complete.
#include <gtest/gtest.h>

#include "resources/texts.h"

#include <map>
#include <memory>

#include "render/johab.h"
#include "render/text.h"
#include "tools/hangul_font.h"

namespace {

using vs::pack::Glyph16;

const std::vector<uint8_t>& fnt() {
  static const std::vector<uint8_t> f = vs::pack::make_hangul_fnt();
  return f;
}

const vs::Font& game_font() {
  static const std::unique_ptr<vs::Font> f = [] {
    auto font = std::make_unique<vs::Font>();
    vs::read_font(fnt().data(), *font);
    return font;
  }();
  return *f;
}

Glyph16 game_compose(uint16_t code) {
  Glyph16 g{};
  vs::compose_johab(game_font(), code, g.data());
  return g;
}

int ink(const Glyph16& g) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += vs::pack::glyph_bit(g, x, y);
  return n;
}

// Pixels of piece a that touch (or lie on) pixels of piece b.
int touching(const Glyph16& a, const Glyph16& b) {
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      if (!vs::pack::glyph_bit(a, x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < 16 && v < 16 && vs::pack::glyph_bit(b, u, v)) near = true;
        }
      n += near;
    }
  return n;
}

char32_t syllable(int i) { return static_cast<char32_t>(0xAC00 + i); }

}  // namespace

TEST(HangulFont, HasTheLayoutTheGameReads) {
  ASSERT_EQ(fnt().size(), static_cast<size_t>(vs::HANGUL_FNT_SIZE));
  // The design's examples of which pieces a code takes.
  struct Case {
    uint16_t code;
    int first, mid, last, b1, b2, b3;
  };
  for (const Case c : {Case{0x8861, 1, 1, 0, 0, 0, 0}, Case{0x8862, 1, 1, 1, 5, 2, 0}, Case{0xB8F1, 13, 5, 16, 5, 3, 1},
                       Case{0xAE81, 10, 14, 0, 2, 1, 3}}) {
    const auto p = vs::johab_pieces(c.code);
    EXPECT_EQ(p.first, c.first);
    EXPECT_EQ(p.mid, c.mid);
    EXPECT_EQ(p.last, c.last);
    EXPECT_EQ(p.b1, c.b1);
    EXPECT_EQ(p.b2, c.b2);
    EXPECT_EQ(p.b3, c.b3);
  }
  EXPECT_EQ(vs::johab_syllable(U'가'), 0x8861);
  EXPECT_EQ(vs::johab_syllable(U'점'), 0xB8F1);
  EXPECT_EQ(vs::johab_syllable(U'수'), 0xAE81);
}

TEST(HangulFont, AllSyllablesComposeCleanly) {
  std::map<Glyph16, int> seen;
  int collisions = 0, outside = 0, duplicates = 0;
  for (int i = 0; i < 11172; ++i) {
    const uint16_t code = vs::johab_syllable(syllable(i));
    const auto pieces = vs::pack::compose_pieces(fnt(), code);
    const Glyph16 g = game_compose(code);
    // Our picking of pieces is the game's.
    Glyph16 ours{};
    for (const auto& p : pieces.piece)
      for (size_t k = 0; k < 32; ++k) ours[k] |= p[k];
    ASSERT_EQ(ours, g) << "syllable " << i;
    // Every part of the syllable has ink.
    const bool has_final = (i % 28) != 0;
    EXPECT_GT(ink(pieces.piece[0]), 0) << "initial of syllable " << i;
    EXPECT_GT(ink(pieces.piece[1]), 0) << "vowel of syllable " << i;
    EXPECT_EQ(ink(pieces.piece[2]) > 0, has_final) << "final of syllable " << i;
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b)
        if (touching(pieces.piece[a], pieces.piece[b])) ++collisions;
    // Column 15 and row 15 stay clear: the gap between neighbours.
    for (int k = 0; k < 16; ++k)
      if (vs::pack::glyph_bit(g, 15, k) || vs::pack::glyph_bit(g, k, 15)) ++outside;
    if (!seen.emplace(g, i).second) ++duplicates;
  }
  EXPECT_EQ(collisions, 0) << "pairs of pieces that touch or overlap";
  EXPECT_EQ(outside, 0) << "pixels in the cell's spacing row or column";
  EXPECT_EQ(duplicates, 0) << "syllables that compose to the same picture as another";
}

TEST(HangulFont, EveryTextTheGameShowsIsComplete) {
  // Every text the game shows: the story and the caption as the game holds
  // them, and the score label.
  std::vector<std::string> texts;
  for (const std::u8string_view line : vs::story_text) texts.emplace_back(line.begin(), line.end());
  texts.emplace_back(vs::logo_caption_text.begin(), vs::logo_caption_text.end());
  texts.emplace_back(vs::score_caption_text.begin(), vs::score_caption_text.end());
  for (const std::string& t : texts) {
    const std::string j = vs::to_johab(t);
    for (size_t i = 0; i < j.size();) {
      const auto b = static_cast<uint8_t>(j[i]);
      if (b < 0x80) {
        ++i;
        continue;
      }
      ASSERT_LT(i + 1, j.size());
      const uint16_t code = static_cast<uint16_t>(b << 8 | static_cast<uint8_t>(j[i + 1]));
      const auto p = vs::johab_pieces(code);
      EXPECT_NE(p.first, 0) << t;
      EXPECT_NE(p.mid, 0) << t;
      EXPECT_GE(ink(game_compose(code)), 6) << t;
      i += 2;
    }
  }
  // The score label is seven bytes: two syllables, three spaces.
  EXPECT_EQ(vs::to_johab(vs::score_caption_text), std::string("\xB8\xF1  \xAE\x81 "));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(vs::score_caption)), "\xB8\xF1  \xAE\x81 ");
}
