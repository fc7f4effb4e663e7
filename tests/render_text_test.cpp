// Text: Johab composition against a font whose pieces tell themselves
// apart, pen advance, the ASCII offset, glyph clipping and the 8x8 set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "render/text.h"

namespace vs {
namespace {

using Pixel = std::pair<int, int>;                 // (x, y)
using Piece = std::optional<std::pair<int, int>>;  // (set, index) or no piece

// A "HANGUL.FNT" in which piece (set s, index n) holds s + 1 and n + 1 in
// bytes of its own: initials in bytes 0/1, vowels 10/11, finals 20/21, so
// a composed glyph shows which three pieces went into it.
std::vector<uint8_t> piece_font() {
  // Zero means "no mark" in this font, so both numbers are stored plus one; otherwise set 0 or
  // index 0 could not be told from an empty byte. The three kinds mark different byte pairs, so
  // pieces laid over each other in one glyph leave each other's marks readable.
  std::vector<uint8_t> f(HANGUL_FNT_SIZE, 0);
  const auto mark = [&f](int offset, int at, int s, int n) {
    f[static_cast<size_t>(offset + at)] = static_cast<uint8_t>(s + 1);
    f[static_cast<size_t>(offset + at + 1)] = static_cast<uint8_t>(n + 1);
  };
  // The file holds three blocks of 32-byte pieces: 8 x 20 initials from 0, 4 x 22 vowels from 5120
  // (8 * 20 * 32), and 4 x 28 finals from 7936 (5120 + 4 * 22 * 32). Vowel set 2, index 9
  // therefore starts at 5120 + 53 * 32 = 6816.
  for (int s = 0; s < 8; ++s)
    for (int n = 0; n < 20; ++n) mark((s * 20 + n) * 32, 0, s, n);
  for (int s = 0; s < 4; ++s)
    for (int n = 0; n < 22; ++n) mark(5120 + (s * 22 + n) * 32, 10, s, n);
  for (int s = 0; s < 4; ++s)
    for (int n = 0; n < 28; ++n) mark(7936 + (s * 28 + n) * 32, 20, s, n);
  return f;
}

// The index byte alone decides whether a piece is present, because a mark stores n + 1 and is
// never 0 there. Bytes 6, 14 at the given place read back as set 5, index 13.
Piece piece_at(const uint8_t* glyph, int at) {
  if (glyph[at + 1] == 0) return std::nullopt;
  return std::make_pair(glyph[at] - 1, glyph[at + 1] - 1);
}

// A 16x16 glyph with a pattern that shows any shifted column or row.
std::vector<uint8_t> pattern_glyph() {
  std::vector<uint8_t> g(32, 0);
  // One step right changes the sum by 3 and one step down by 5, neither a multiple of 7, so a
  // shifted glyph gives another pattern. The leftmost pixel is the top bit of a row's first byte:
  // cx = 9, ry = 2 gives 37 % 7 = 2, so mask 0x40 is set in byte 5.
  for (int ry = 0; ry < 16; ++ry)
    for (int cx = 0; cx < 16; ++cx)
      if ((cx * 3 + ry * 5) % 7 < 3) g[static_cast<size_t>(ry * 2 + cx / 8)] |= static_cast<uint8_t>(0x80 >> (cx % 8));
  return g;
}

bool bit(const std::vector<uint8_t>& g, int cx, int ry) {
  return (g[static_cast<size_t>(ry * 2 + cx / 8)] & (0x80 >> (cx % 8))) != 0;
}

// Returning coordinates instead of a count lets two buffers be compared by place. Pixels of other
// colours are ignored, so a test that must rule them out has to count the zeros as well.
std::set<Pixel> painted(const Buffer& b, uint8_t c) {
  std::set<Pixel> out;
  for (int off = 0; off < BUF_SIZE; ++off)
    if (b[static_cast<size_t>(off)] == c) out.insert({off % SCREEN_W, off / SCREEN_W});
  return out;
}

bool on_screen(int x, int y) { return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H; }

// Each test gets a new fixture, so glyphs that a test overwrites in font.txt do not reach the next
// one. Several tests draw the result in temp[0] and the expected picture, built from simpler
// calls, in temp[1].
class RenderText : public ::testing::Test {
protected:
  void SetUp() override {
    init(temp);
    fnt = piece_font();
    read_font(fnt.data(), font);
  }
  Buffer& buf() { return temp[0]; }
  FrameBuffers temp;
  std::vector<uint8_t> fnt;
  Font font;
};

TEST_F(RenderText, ReadFontFillsPiecesFromTheFileAndCharactersFromThePcSet) {
  std::vector<uint8_t> file(HANGUL_FNT_SIZE);
  // 251 is prime and shares no factor with the 32-byte piece size, so neighbouring pieces differ
  // at the same inner offset and a wrong stride or block start shows up.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i % 251);
  Font f;
  read_font(file.data(), f);
  EXPECT_EQ(f.HF1[3][7][5], file[(3 * 20 + 7) * 32 + 5]);
  EXPECT_EQ(f.HF1[7][19][31], file[5119]);
  EXPECT_EQ(f.HF2[0][0][0], file[5120]);
  EXPECT_EQ(f.HF2[2][9][4], file[5120 + (2 * 22 + 9) * 32 + 4]);
  EXPECT_EQ(f.HF3[0][0][0], file[7936]);
  EXPECT_EQ(f.HF3[3][27][31], file[11519]);
  // 1024 bytes are 128 characters of 8 rows. Codes from 0x80 up must stay blank, which the tests
  // with lead bytes passed to blitstr rely on.
  EXPECT_EQ(0, std::memcmp(f.txt, rom_font_8x8, 1024));
  for (int i = 1024; i < 2048; ++i) ASSERT_EQ(f.txt[i], 0) << "txt byte " << i;
}

TEST_F(RenderText, ComposesSyllablesFromTheRightPieces) {
  struct Case {
    std::string name;
    uint16_t code;
    Piece initial, vowel, final;
  };
  // The code is split into 5-bit fields below the top bit. 0xB8F1 has initial 14, vowel 7 and
  // final 17, which map to indices 13, 5 and 16; with a final present, vowel 5 selects initial set
  // 5 and final set 1, and initial 13 selects vowel set 3.
  const std::vector<Case> cases = {
      {"ga", 0x8861, {{0, 1}}, {{0, 1}}, std::nullopt},
      {"gak", 0x8862, {{5, 1}}, {{2, 1}}, {{0, 1}}},
      {"jeom", 0xB8F1, {{5, 13}}, {{3, 5}}, {{1, 16}}},
      {"su", 0xAE81, {{2, 10}}, {{1, 14}}, std::nullopt},
      // Field values the tables map to 0 draw no piece for that part.
      {"initial code 1", 0x8000 | (1 << 10) | (3 << 5) | 1, std::nullopt, {{0, 1}}, std::nullopt},
      {"initial code 21", 0x8000 | (21 << 10) | (3 << 5) | 2, std::nullopt, {{0, 1}}, {{0, 1}}},
      {"vowel code 8, final code 18", 0x8000 | (2 << 10) | (8 << 5) | 18, {{0, 1}}, std::nullopt, std::nullopt},
      {"nothing at all", 0x8000, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t out[32];
    // The output starts dirty on purpose: a composer that merged pieces into it without clearing
    // it first would leave 0xAA bits behind.
    std::memset(out, 0xAA, sizeof out);
    compose_johab(font, c.code, out);
    EXPECT_EQ(piece_at(out, 0), c.initial);
    EXPECT_EQ(piece_at(out, 10), c.vowel);
    EXPECT_EQ(piece_at(out, 20), c.final);
    int others = 0;
    for (int k = 0; k < 32; ++k)
      if (k != 0 && k != 1 && k != 10 && k != 11 && k != 20 && k != 21) others += out[k];
    EXPECT_EQ(others, 0) << "the scratch glyph starts cleared";
  }
}

// The composer's tables as the font's layout defines them, written out here
// on their own so that a wrong entry in the code shows up.
constexpr int FIRST[32] = {0,  0,  1,  2,  3,  4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                           15, 16, 17, 18, 19, 0, 0, 0, 0, 0, 0, 0,  0,  0,  0,  0};
// Vowel codes have gaps: 0 to 2, 8, 9, 16, 17, 24, 25, 30 and 31 name no vowel. Code 10 therefore
// maps to 6, directly after code 7 with 5.
constexpr int MID[32] = {0, 0, 0,  1,  2,  3,  4,  5,  0, 0, 6,  7,  8,  9,  10, 11,
                         0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20, 21, 0,  0};
// Code 1 means "no final", and 18 is a gap in the middle, so code 17 gives 16 and code 19 gives
// 17.
constexpr int LAST[32] = {0,  0,  1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                          15, 16, 0, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 0,  0};
// The vowel's set depends on the initial's index: 1 and 16 take the even set, the other real
// initials the odd one, and a final adds 2. Entry 0, for a missing initial, stays at set 0 in both
// tables.
constexpr int VOWEL_SET_NO_FINAL[20] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
constexpr int VOWEL_SET_FINAL[20] = {0, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 3};
// Final and initial sets are looked up by the vowel's index, so entry 0 serves a syllable without
// a vowel. Real vowels take initial sets 0 to 4 without a final and 5 to 7 with one.
constexpr int FINAL_SET[22] = {0, 0, 2, 0, 2, 1, 2, 1, 2, 3, 0, 2, 1, 3, 3, 1, 2, 1, 3, 3, 1, 1};
constexpr int INITIAL_SET_NO_FINAL[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 1, 2, 4, 4, 4, 2, 1, 3, 0};
constexpr int INITIAL_SET_FINAL[22] = {0, 5, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 6, 6, 7, 7, 7, 6, 6, 7, 5};

// The loops cover all 32768 values of the three fields, including those that name no piece, so
// gaps and their effect on the other pieces' sets are checked too.
TEST_F(RenderText, EveryJohabCodeTakesThePiecesOfTheTables) {
  for (int c = 0; c < 32; ++c)
    for (int m = 0; m < 32; ++m)
      for (int l = 0; l < 32; ++l) {
        // Whether there is a final is judged by the mapped index, not the raw field: l = 1 and l =
        // 18 both give last = 0 and so use the tables without a final.
        const int first = FIRST[c], mid = MID[m], last = LAST[l];
        const Piece initial = first == 0
                                  ? Piece{}
                                  : Piece{{last == 0 ? INITIAL_SET_NO_FINAL[mid] : INITIAL_SET_FINAL[mid], first}};
        const Piece vowel = mid == 0 ? Piece{}
                                     : Piece{{last == 0 ? VOWEL_SET_NO_FINAL[first] : VOWEL_SET_FINAL[first], mid}};
        const Piece final = last == 0 ? Piece{} : Piece{{FINAL_SET[mid], last}};
        uint8_t out[32];
        compose_johab(font, static_cast<uint16_t>(0x8000 | c << 10 | m << 5 | l), out);
        ASSERT_EQ(piece_at(out, 0), initial) << "c " << c << " m " << m << " l " << l;
        ASSERT_EQ(piece_at(out, 10), vowel) << "c " << c << " m " << m << " l " << l;
        ASSERT_EQ(piece_at(out, 20), final) << "c " << c << " m " << m << " l " << l;
      }
}

// The score label: a syllable, two spaces, a syllable, a space.
const uint8_t LABEL[] = {0xB8, 0xF1, ' ', ' ', 0xAE, 0x81, ' ', 0};

TEST_F(RenderText, LabelAdvancesThePenBy56Or88) {
  // '!' becomes a one-pixel marker in column 0 so that the pen shows.
  font.txt['!' * 8] = 0x80;
  for (int k = 1; k < 8; ++k) font.txt['!' * 8 + k] = 0;
  // The label's terminator is left out so that the marker can follow the last space. Without a
  // visible character there, the trailing space would leave no trace of the pen's position.
  std::vector<uint8_t> s(LABEL, LABEL + 7);
  s.push_back('!');
  s.push_back(0);
  uint8_t jeom[32], su[32];
  compose_johab(font, 0xB8F1, jeom);
  compose_johab(font, 0xAE81, su);

  struct Case {
    int op, advance;
  };
  // A syllable moves the pen by 16, or by 32 when doubled, while a space moves it by 8 in both
  // modes: 16 + 8 + 8 + 16 + 8 = 56 and 32 + 8 + 8 + 32 + 8 = 88.
  for (const Case c : {Case{0, 56}, Case{1, 88}}) {
    SCOPED_TRACE("op " + std::to_string(c.op));
    temp[0].fill(0);
    temp[1].fill(0);
    houttextxy(font, 100, 50, s.data(), 9, temp[0], c.op);
    if (c.op == 1) {
      put_han2(100, 50, jeom, 9, temp[1]);
      put_han2(100 + 32 + 16, 50, su, 9, temp[1]);
    } else {
      put_han(100, 50, jeom, 9, temp[1]);
      put_han(100 + 16 + 16, 50, su, 9, temp[1]);
    }
    const int ascii_y = 50 + (c.op == 1 ? 8 : 4);
    pp(100 + c.advance, ascii_y, 9, temp[1]);
    EXPECT_EQ(painted(temp[0], 9), painted(temp[1], 9));
  }
}

TEST_F(RenderText, AsciiSitsLowerInTheHangulCell) {
  const uint8_t s[] = {'A', 'b', 0};
  // Op 1 alone lowers ASCII by 8; the values 2 and -1 check that any other op tried here behaves
  // like 0.
  for (const auto& [op, drop] : std::vector<std::pair<int, int>>{{0, 4}, {1, 8}, {2, 4}, {-1, 4}}) {
    SCOPED_TRACE("op " + std::to_string(op));
    temp[0].fill(0);
    temp[1].fill(0);
    houttextxy(font, 20, 30, s, 9, temp[0], op);
    blitfnt(font, 20, 30 + drop, 'A', 9, temp[1]);
    blitfnt(font, 28, 30 + drop, 'b', 9, temp[1]);
    EXPECT_EQ(painted(temp[0], 9), painted(temp[1], 9));
    // Two blank buffers would also compare equal, so this makes sure that something was drawn.
    EXPECT_FALSE(painted(temp[0], 9).empty());
  }
}

TEST_F(RenderText, StringsThatDrawNothing) {
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;  // the string and what follows its terminator
  };
  const std::vector<Case> cases = {
      {"empty", {0}},
      // Half a syllable: dropped, without reading past the terminator (which
      // would find 'a') or composing the code 0x8800 (an initial piece).
      {"half syllable", {0x88, 0, 'a', 0}},
      {"spaces only", {' ', ' ', ' ', 0}},
      // Initial code 0, vowel code 31, final code 0: all map to no piece.
      {"syllable of no pieces", {0x83, 0xE0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    buf().fill(0);
    houttextxy(font, 100, 100, c.bytes.data(), 9, buf(), 0);
    houttextxy(font, 100, 100, c.bytes.data(), 9, buf(), 1);
    // blitstr knows no syllables, but the bytes from 0x80 up have blank glyphs in this font, so it
    // must leave the buffer empty as well.
    blitstr(font, 100, 200, c.bytes.data(), 9, buf());
    EXPECT_EQ(test::count_color(buf(), 0), BUF_SIZE);
  }
  // A null string is accepted by houttextxy and draws nothing; blitstr is not tried with one.
  houttextxy(font, 100, 100, nullptr, 9, buf(), 0);
  EXPECT_EQ(test::count_color(buf(), 0), BUF_SIZE);
}

TEST_F(RenderText, HalfSyllableAfterTextKeepsWhatCameBefore) {
  // The vector ends at the terminator, so a drawer that took the 0 as the second half of the
  // syllable and went on would read outside the allocation.
  const std::vector<uint8_t> s = {'A', 0x88, 0};  // nothing after the terminator
  houttextxy(font, 40, 40, s.data(), 9, temp[0], 0);
  blitfnt(font, 40, 44, 'A', 9, temp[1]);
  EXPECT_EQ(painted(temp[0], 9), painted(temp[1], 9));
}

struct GlyphCase {
  int x, y;
};

TEST_F(RenderText, PutHanClipsEachPixelInItsOwnPlace) {
  const auto g = pattern_glyph();
  for (const GlyphCase c : {GlyphCase{100, 100}, GlyphCase{-4, 100}, GlyphCase{630, 100}, GlyphCase{100, -10},
                            GlyphCase{100, 470}, GlyphCase{-4, -10}, GlyphCase{630, 470}, GlyphCase{100, -16},
                            GlyphCase{100, -17}, GlyphCase{-16, 100}, GlyphCase{640, 100}, GlyphCase{100, 480}}) {
    SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    buf().fill(0);
    // Colour 0x109 must be cut to its low 8 bits and stored as 9.
    put_han(c.x, c.y, g.data(), 0x109, buf());
    std::set<Pixel> expect;
    for (int ry = 0; ry < 16; ++ry)
      for (int cx = 0; cx < 16; ++cx)
        if (bit(g, cx, ry) && on_screen(c.x + cx, c.y + ry)) expect.insert({c.x + cx, c.y + ry});
    EXPECT_EQ(painted(buf(), 9), expect);
    // Counting the zeros catches stray pixels of another colour, which painted() would not list.
    EXPECT_EQ(test::count_color(buf(), 0), BUF_SIZE - static_cast<int>(expect.size()));
  }
  // The edge cases by count: x = -4 keeps columns 4..15, x = 630 columns 0..9,
  // y = -10 rows 10..15, y = 470 rows 0..9.
  const std::vector<uint8_t> full(32, 0xFF);
  // These counts do not use bit() or on_screen(), so a mistake in those helpers cannot hide a
  // clipping error here.
  for (const auto& [c, n] : std::vector<std::pair<GlyphCase, int>>{
           {{-4, 100}, 12 * 16}, {{630, 100}, 10 * 16}, {{100, -10}, 16 * 6}, {{100, 470}, 16 * 10}}) {
    buf().fill(0);
    put_han(c.x, c.y, full.data(), 9, buf());
    EXPECT_EQ(test::count_color(buf(), 9), n) << "at " << c.x << ", " << c.y;
  }
}

TEST_F(RenderText, PutHan2DoublesEveryBitAndClips) {
  const auto g = pattern_glyph();
  for (const GlyphCase c : {GlyphCase{100, 100}, GlyphCase{-5, 100}, GlyphCase{625, 100}, GlyphCase{100, -7},
                            GlyphCase{100, 465}, GlyphCase{100, -32}, GlyphCase{100, -33}}) {
    SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    buf().fill(0);
    put_han2(c.x, c.y, g.data(), 9, buf());
    std::set<Pixel> expect;
    for (int ry = 0; ry < 16; ++ry)
      for (int cx = 0; cx < 16; ++cx)
        for (int d = 0; d < 4; ++d) {
          const int x = c.x + 2 * cx + d % 2, y = c.y + 2 * ry + d / 2;
          if (bit(g, cx, ry) && on_screen(x, y)) expect.insert({x, y});
        }
    EXPECT_EQ(painted(buf(), 9), expect);
  }
}

TEST_F(RenderText, BlitfntClipsRowsAndColumns) {
  // A character of all pixels set makes the visible part easy to count.
  for (int r = 0; r < 8; ++r) font.txt[0xDB * 8 + r] = 0xFF;
  // cols and rows are the visible size after clipping: y = -3 hides three of the eight rows and
  // leaves 5, x = 636 leaves columns 636 to 639.
  struct Case {
    int x, y, cols, rows;
  };
  for (const Case c : {Case{10, 10, 8, 8}, Case{10, -3, 8, 5}, Case{10, -8, 0, 0}, Case{10, -9, 0, 0},
                       Case{10, 476, 8, 4}, Case{10, 480, 0, 0}, Case{636, 10, 4, 8}, Case{-2, 10, 6, 8}}) {
    SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    buf().fill(0);
    blitfnt(font, c.x, c.y, 0x1DB, 9, buf());  // only the low 8 bits of the code count
    std::set<Pixel> expect;
    // After a cut at the top or left the visible part begins at 0, hence the max; for x = -2 the
    // expected columns are 0 to 5.
    for (int y = std::max(c.y, 0); y < std::max(c.y, 0) + c.rows; ++y)
      for (int x = std::max(c.x, 0); x < std::max(c.x, 0) + c.cols; ++x) expect.insert({x, y});
    EXPECT_EQ(painted(buf(), 9), expect);
  }
}

TEST_F(RenderText, BlitstrSpacesCharactersEightApart) {
  const uint8_t s[] = {'H', 'i', '!', 0};
  blitstr(font, 300, 200, s, 9, temp[0]);
  for (int k = 0; k < 3; ++k) blitfnt(font, 300 + 8 * k, 200, s[k], 9, temp[1]);
  EXPECT_EQ(painted(temp[0], 9), painted(temp[1], 9));
}

TEST(RenderRomFont, IsThePcCharacterSet) {
  const auto glyph = [](int code) {
    return std::vector<uint8_t>(rom_font_8x8 + code * 8, rom_font_8x8 + code * 8 + 8);
  };
  using G = std::vector<uint8_t>;
  // G(8, 0) with parentheses is eight zero bytes; braces would make a two-byte vector. The brace
  // lists below sit in extra parentheses because the macro would otherwise split them at their
  // commas.
  EXPECT_EQ(glyph(0), G(8, 0));
  EXPECT_EQ(glyph(' '), G(8, 0));
  EXPECT_EQ(glyph(1), (G{0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}));
  EXPECT_EQ(glyph('A'), (G{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
  EXPECT_EQ(glyph('0'), (G{0x7C, 0xC6, 0xCE, 0xDE, 0xF6, 0xE6, 0x7C, 0x00}));
  EXPECT_EQ(glyph('g'), (G{0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}));
  EXPECT_EQ(glyph(0x7F), (G{0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}));
  // Space is left out since its glyph is blank; every other printable ASCII character must have at
  // least one pixel.
  for (int c = '!'; c <= '~'; ++c) EXPECT_NE(glyph(c), G(8, 0)) << "character " << c;
}

}  // namespace
}  // namespace vs
