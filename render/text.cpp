// Johab Hangul composed from jamo pieces, and ASCII from the 8x8 PC set.
#include "render/text.h"

#include <cstring>

#include "render/johab.h"

namespace vs {

namespace {

// Draws text by setting the pixels of a glyph's 1 bits and leaving the rest, so the picture behind
// shows through. Strings are walked to their zero byte: a two-byte Hangul code is composed into a
// 32-byte scratch bitmap and drawn at 16x16 or 32x32, while ASCII comes straight from the font's
// 8x8 table. Final clipping happens per pixel in put_visible. The font has to be filled by
// read_font first.
constexpr int LAST_COL = SCREEN_W - 1;
constexpr int LAST_ROW = SCREEN_H - 1;

constexpr uint8_t dat = 0x80;  // the leftmost pixel of a bitmap byte

// Two bytes a row, leftmost pixel in the high bit: cx = 10, ry = 3 tests 0x20 of byte 7.
bool glyph_bit(const uint8_t* fnt, int cx, int ry) { return (fnt[ry * 2 + cx / 8] & (dat >> (cx % 8))) != 0; }

// A pixel of the glyph drawers, clipped to the visible screen.
void put_visible(int x, int y, uint8_t color, Buffer& ptr) {
  if (x < 0 || x > LAST_COL || y < 0 || y > LAST_ROW) return;
  ptr[static_cast<size_t>(y) * SCREEN_W + static_cast<size_t>(x)] = color;
}

}  // namespace

void read_font(const uint8_t* hangul_fnt, Font& font) {
  if (hangul_fnt != nullptr) {
    // No length is passed, so the caller must have checked it. The pieces lie back to back: 5120
    // bytes, 2816 from offset 5120, 3584 from 7936, ending at 11520.
    std::memcpy(font.HF1, hangul_fnt, sizeof font.HF1);
    std::memcpy(font.HF2, hangul_fnt + sizeof font.HF1, sizeof font.HF2);
    std::memcpy(font.HF3, hangul_fnt + sizeof font.HF1 + sizeof font.HF2, sizeof font.HF3);
  }
  // Codes 0..127 come from the PC set; 128..255 are never drawn and stay blank.
  std::memset(font.txt, 0, sizeof font.txt);
  std::memcpy(font.txt, rom_font_8x8, sizeof rom_font_8x8);
}
static_assert(sizeof(Font::HF1) + sizeof(Font::HF2) + sizeof(Font::HF3) == HANGUL_FNT_SIZE);

void compose_johab(const Font& font, uint16_t code, uint8_t out[32]) {
  std::memset(out, 0, 32);
  // Index 0 means no such piece. The clearing above matters because houttextxy reuses one bitmap
  // for the whole string.
  const JohabPieces p = johab_pieces(code);
  if (p.first != 0) or_img(font.HF1[p.b1][p.first], out, 32);
  if (p.mid != 0) or_img(font.HF2[p.b2][p.mid], out, 32);
  if (p.last != 0) or_img(font.HF3[p.b3][p.last], out, 32);
}

void houttextxy(const Font& font, int x, int y, const uint8_t* s, int color, Buffer& ptr, int op) {
  if (s == nullptr) return;
  uint8_t han_bitmap[32];
  for (size_t i = 0; s[i] != 0;) {
    if (s[i] > 0x7F) {
      // Half a syllable before the terminator is dropped.
      if (s[i + 1] == 0) break;
      compose_johab(font, static_cast<uint16_t>(s[i] * 256 + s[i + 1]), han_bitmap);
      if (op == 1) {
        put_han2(x, y, han_bitmap, color, ptr);
        x += 32;
      } else {
        put_han(x, y, han_bitmap, color, ptr);
        x += 16;
      }
      i += 2;
    } else {
      // ASCII sits lower in the Hangul cell and is never enlarged.
      blitfnt(font, x, op == 1 ? y + 8 : y + 4, s[i], color, ptr);
      x += 8;
      ++i;
    }
  }
}

void put_han(int x, int y, const uint8_t* fnt, int color, Buffer& ptr) {
  if (y < -16) return;
  const auto c = static_cast<uint8_t>(color);
  for (int ry = 0; ry < 16; ++ry) {
    const int sy = y + ry;
    if (sy < 0) continue;
    if (sy > LAST_ROW) break;
    for (int cx = 0; cx < 16; ++cx)
      if (glyph_bit(fnt, cx, ry)) put_visible(x + cx, sy, c, ptr);
  }
}

void put_han2(int x, int y, const uint8_t* fnt, int color, Buffer& ptr) {
  if (y < -32) return;
  const auto c = static_cast<uint8_t>(color);
  for (int ry = 0; ry < 16; ++ry) {
    const int top = y + 2 * ry;
    if (top > LAST_ROW) break;
    for (int cx = 0; cx < 16; ++cx) {
      if (!glyph_bit(fnt, cx, ry)) continue;
      const int left = x + 2 * cx;
      // One bit becomes a 2x2 block, each pixel clipped by itself: with top = -1 the lower half
      // still shows in row 0.
      put_visible(left, top, c, ptr);
      put_visible(left + 1, top, c, ptr);
      put_visible(left, top + 1, c, ptr);
      put_visible(left + 1, top + 1, c, ptr);
    }
  }
}

void blitfnt(const Font& font, int x, int y, int ch, int color, Buffer& ptr) {
  if (y < -8) return;
  const uint8_t* rows = font.txt + (ch & 0xFF) * 8;
  const auto c = static_cast<uint8_t>(color);
  // Rows above the screen are skipped: y = -3 starts at r = 3, which lands on sy = 0.
  for (int r = y < 0 ? -y : 0; r < 8; ++r) {
    const int sy = y + r;
    if (sy > LAST_ROW) break;
    for (int col = 0; col < 8; ++col)
      if (rows[r] & (dat >> col)) put_visible(x + col, sy, c, ptr);
  }
}

void blitstr(const Font& font, int x, int y, const uint8_t* str, int color, Buffer& ptr) {
  if (str == nullptr) return;
  // One byte is one 8-pixel cell here; Johab pairs are not joined, so bytes above 0x7F leave blank
  // cells.
  for (size_t k = 0; str[k] != 0; ++k) blitfnt(font, x + 8 * static_cast<int>(k), y, str[k], color, ptr);
}

}  // namespace vs
