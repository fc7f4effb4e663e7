// Korean text in Johab codes, composed from jamo pieces of "HANGUL.FNT",
// and ASCII from the built-in 8x8 PC character set.
#pragma once

#include <cstdint>

#include "render/buffers.h"

namespace vs {

constexpr int HANGUL_FNT_SIZE = 11520;

struct Font {
  uint8_t HF1[8][20][32]{};  // initial consonants: 8 sets
  uint8_t HF2[4][22][32]{};  // vowels: 4 sets
  uint8_t HF3[4][28][32]{};  // finals: 4 sets
  uint8_t txt[2048]{};       // 8x8 characters, 8 bytes each, codes 0..255
};

// Fill the jamo pieces from the 11520 bytes of "HANGUL.FNT" and txt from
// the built-in character set.
void read_font(const uint8_t* hangul_fnt, Font& font);

// The standard PC 8x8 character bitmaps for codes 0..127 (1024 bytes).
extern const uint8_t rom_font_8x8[1024];

// op == 1: large text (Hangul doubled to 32x32, ASCII stays 8x8).
void houttextxy(const Font& font, int x, int y, const uint8_t* s, int color, Buffer& ptr, int op);
void put_han(int x, int y, const uint8_t* fnt, int color, Buffer& ptr);
void put_han2(int x, int y, const uint8_t* fnt, int color, Buffer& ptr);
void blitfnt(const Font& font, int x, int y, int ch, int color, Buffer& ptr);
void blitstr(const Font& font, int x, int y, const uint8_t* str, int color, Buffer& ptr);

// Compose the 32-byte glyph of one Johab syllable code (first*256+second).
void compose_johab(const Font& font, uint16_t code, uint8_t out[32]);

}  // namespace vs
