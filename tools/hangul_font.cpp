#include "tools/hangul_font.h"

#include <algorithm>
#include <cmath>

#include "render/johab.h"

namespace vs::pack {

namespace {

struct Box {
  int x0, y0, x1, y1;  // inclusive
  int w() const { return x1 - x0 + 1; }
  int h() const { return y1 - y0 + 1; }
};

class Cell {
public:
  Glyph16 g{};
  void set(int x, int y) {
    if (x < 0 || y < 0 || x > 15 || y > 15) return;
    g[static_cast<size_t>(y * 2 + (x >> 3))] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  void hline(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) set(x, y);
  }
  void vline(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) set(x, y);
  }
  void line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      set(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
};

// The fourteen basic consonants as strokes in a unit box.
enum Jamo { G, N, D, R, M, B, S, NG, J, CH, K, T, P, H, NONE };

struct U {
  float u, v;
};
struct Stroke {
  std::vector<U> pts;  // a polyline; one point with ring = true is an ellipse
  bool ring = false;
  U ring_to{1, 1};
};

const std::vector<Stroke>& strokes(Jamo j) {
  static const std::vector<Stroke> table[14] = {
      /* G  */ {{{{0, 0}, {1, 0}, {1, 1}}}},
      /* N  */ {{{{0, 0}, {0, 1}, {1, 1}}}},
      /* D  */ {{{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
      /* R  */ {{{{0, 0}, {1, 0}, {1, .5f}, {0, .5f}, {0, 1}, {1, 1}}}},
      /* M  */ {{{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}},
      /* B  */ {{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {{{0, .5f}, {1, .5f}}}},
      /* S  */ {{{{.5f, 0}, {0, 1}}}, {{{.5f, 0}, {1, 1}}}},
      /* NG */ {{{{0, 0}}, true, {1, 1}}},
      /* J  */ {{{{0, 0}, {1, 0}}}, {{{.5f, 0}, {0, 1}}}, {{{.5f, 0}, {1, 1}}}},
      /* CH */ {{{{.5f, 0}, {.5f, .1f}}}, {{{0, .3f}, {1, .3f}}}, {{{.5f, .3f}, {0, 1}}}, {{{.5f, .3f}, {1, 1}}}},
      /* K  */ {{{{0, 0}, {1, 0}, {1, 1}}}, {{{0, .5f}, {1, .5f}}}},
      /* T  */ {{{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}, {{{0, .5f}, {1, .5f}}}},
      /* P  */ {{{{0, 0}, {1, 0}}}, {{{0, 1}, {1, 1}}}, {{{.3f, 0}, {.3f, 1}}}, {{{.7f, 0}, {.7f, 1}}}},
      /* H  */ {{{{.5f, 0}, {.5f, .1f}}}, {{{0, .3f}, {1, .3f}}}, {{{.15f, .55f}}, true, {.85f, 1}}},
  };
  return table[j];
}

bool round_shape(Jamo j) { return j == NG || j == H; }

// Keep shapes from being stretched beyond what still reads as the letter.
Box fit(Box b, Jamo j) {
  const float max_wide = round_shape(j) ? 1.5f : 2.0f;
  const float max_tall = round_shape(j) ? 1.35f : 1.55f;
  const int w = std::min(b.w(), static_cast<int>(std::lround(b.h() * max_wide)));
  const int h = std::min(b.h(), static_cast<int>(std::lround(w * max_tall)));
  const int x0 = b.x0 + (b.w() - w) / 2, y0 = b.y0 + (b.h() - h) / 2;
  return {x0, y0, x0 + w - 1, y0 + h - 1};
}

// Strokes of a jamo stretched over the whole box.
void draw_strokes(Cell& c, Box b, Jamo j) {
  const auto px = [&](U p) { return b.x0 + static_cast<int>(std::lround(p.u * static_cast<float>(b.w() - 1))); };
  const auto py = [&](U p) { return b.y0 + static_cast<int>(std::lround(p.v * static_cast<float>(b.h() - 1))); };
  for (const Stroke& s : strokes(j)) {
    if (s.ring) {
      const float X0 = static_cast<float>(px(s.pts[0])), Y0 = static_cast<float>(py(s.pts[0]));
      const float X1 = static_cast<float>(px(s.ring_to)), Y1 = static_cast<float>(py(s.ring_to));
      const float cx = (X0 + X1) / 2, cy = (Y0 + Y1) / 2, rx = (X1 - X0) / 2, ry = (Y1 - Y0) / 2;
      for (int a = 0; a < 360; a += 3) {
        const float t = static_cast<float>(a) * 3.14159265f / 180.0f;
        c.set(static_cast<int>(std::lround(cx + rx * std::cos(t))),
              static_cast<int>(std::lround(cy + ry * std::sin(t))));
      }
      continue;
    }
    if (s.pts.size() == 1) c.set(px(s.pts[0]), py(s.pts[0]));
    for (size_t i = 1; i < s.pts.size(); ++i) c.line(px(s.pts[i - 1]), py(s.pts[i - 1]), px(s.pts[i]), py(s.pts[i]));
  }
}

// A consonant or a pair of them (doubled consonants, final clusters).
struct Letter {
  Jamo a, b;
};

// A pair stands as tall as a single consonant would in the same box, and
// is condensed side by side into at most twice its width: shrinking each
// half to a readable shape of its own would leave it three pixels high.
void draw_letter(Cell& c, Box box, Letter l) {
  if (l.b == NONE) {
    draw_strokes(c, fit(box, l.a), l.a);
    return;
  }
  const int h = fit(box, l.a).h();
  const int w = std::min(box.w(), static_cast<int>(std::lround(static_cast<float>(h) * 2.2f)));
  const int x0 = box.x0 + (box.w() - w) / 2, y0 = box.y0 + (box.h() - h) / 2;
  const int lw = (w - 1) / 2;
  draw_strokes(c, {x0, y0, x0 + lw - 1, y0 + h - 1}, l.a);
  draw_strokes(c, {x0 + lw + 1, y0, x0 + w - 1, y0 + h - 1}, l.b);
}

// Glyph index order of the composer (index 0 unused).
constexpr Letter initials[20] = {
    {NONE, NONE}, {G, NONE}, {G, G},     {N, NONE}, {D, NONE}, {D, D},     {R, NONE}, {M, NONE}, {B, NONE}, {B, B},
    {S, NONE},    {S, S},    {NG, NONE}, {J, NONE}, {J, J},    {CH, NONE}, {K, NONE}, {T, NONE}, {P, NONE}, {H, NONE},
};
constexpr Letter finals[28] = {
    {NONE, NONE}, {G, NONE},  {G, G},    {G, S},     {N, NONE}, {N, J},    {N, H},    {D, NONE}, {R, NONE}, {R, G},
    {R, M},       {R, B},     {R, S},    {R, T},     {R, P},    {R, H},    {M, NONE}, {B, NONE}, {B, S},    {S, NONE},
    {S, S},       {NG, NONE}, {J, NONE}, {CH, NONE}, {K, NONE}, {T, NONE}, {P, NONE}, {H, NONE},
};

// Where the initial stands in each of its eight sets:
// 0 beside a vertical vowel, 1 above o/yo/eu, 2 above u/yu, 3 and 4 in the
// corner of the compound vowels; 5, 6, 7 the same three with a final below.
constexpr Box initial_box[8] = {
    {0, 1, 7, 13}, {1, 0, 13, 8}, {1, 0, 13, 7}, {0, 0, 7, 7}, {0, 0, 7, 6}, {0, 0, 7, 8}, {1, 0, 13, 4}, {0, 0, 7, 4},
};
// The final's row band, by vowel shape: after a, ya, wa; after the single
// vertical strokes; after the double ones; under the horizontal vowels.
constexpr Box final_box[4] = {{1, 10, 12, 14}, {1, 10, 12, 14}, {1, 10, 13, 14}, {1, 10, 13, 14}};

enum Vert { A, AE, YA, YAE, EO, E, YEO, YE, I };
enum Horiz { O, YO, EU, UU, YU };

// A vertical vowel in the six columns from x0, its stem as far left as
// its strokes allow, so that it stands close to the initial.
void vert_vowel(Cell& c, Vert v, int x0, int y0, int y1) {
  const int mid = (y0 + y1) / 2;
  const int r1 = y0 + (y1 - y0) * 3 / 8, r2 = y0 + (y1 - y0) * 5 / 8 + 1;
  switch (v) {
    case A:
      c.vline(x0 + 1, y0, y1);
      c.hline(x0 + 2, x0 + 4, mid);
      break;
    case YA:
      c.vline(x0 + 1, y0, y1);
      c.hline(x0 + 2, x0 + 4, r1);
      c.hline(x0 + 2, x0 + 4, r2);
      break;
    case EO:
      c.hline(x0, x0 + 2, mid);
      c.vline(x0 + 3, y0, y1);
      break;
    case YEO:
      c.hline(x0, x0 + 2, r1);
      c.hline(x0, x0 + 2, r2);
      c.vline(x0 + 3, y0, y1);
      break;
    case AE:
      c.vline(x0 + 1, y0, y1);
      c.set(x0 + 2, mid);
      c.set(x0 + 3, mid);
      c.vline(x0 + 4, y0, y1);
      break;
    case YAE:
      c.vline(x0 + 1, y0, y1);
      c.set(x0 + 2, r1);
      c.set(x0 + 2, r2);
      c.vline(x0 + 4, y0, y1);
      break;
    case E:
      c.hline(x0, x0 + 1, mid);
      c.vline(x0 + 2, y0, y1);
      c.vline(x0 + 4, y0, y1);
      break;
    case YE:
      c.hline(x0, x0 + 1, r1);
      c.hline(x0, x0 + 1, r2);
      c.vline(x0 + 2, y0, y1);
      c.vline(x0 + 4, y0, y1);
      break;
    case I: c.vline(x0 + 2, y0, y1); break;
  }
}

// A horizontal vowel over columns x0..x1: its bar on row `bar`, its stems
// on rows s0..s1 (above the bar for o/yo, below for u/yu).
void horiz_vowel(Cell& c, Horiz h, int x0, int x1, int bar, int s0, int s1) {
  c.hline(x0, x1, bar);
  const int mid = (x0 + x1 + 1) / 2, third = (x1 - x0) / 3;
  if (h == O || h == UU) c.vline(mid, s0, s1);
  if (h == YO || h == YU) {
    c.vline(x0 + third + 1, s0, s1);
    c.vline(x1 - third - 1, s0, s1);
  }
}

struct VowelShape {
  bool has_horiz;
  Horiz horiz;
  bool has_vert;
  Vert vert;
};

// Vowel glyph index 1..21: its horizontal and vertical parts.
constexpr VowelShape vowels[22] = {
    {false, O, false, I}, {false, O, true, A}, {false, O, true, AE},  {false, O, true, YA}, {false, O, true, YAE},
    {false, O, true, EO}, {false, O, true, E}, {false, O, true, YEO}, {false, O, true, YE}, {true, O, false, I},
    {true, O, true, A},   {true, O, true, AE}, {true, O, true, I},    {true, YO, false, I}, {true, UU, false, I},
    {true, UU, true, EO}, {true, UU, true, E}, {true, UU, true, I},   {true, YU, false, I}, {true, EU, false, I},
    {true, EU, true, I},  {false, O, true, I},
};

// Vowel sets: 0 after g/k without a final, 1 after the others, 2 and 3 the
// same with a final. After g and k the vertical vowels stand a column
// further right, clear of the consonant's hook.
void draw_vowel(Cell& c, int set, int mid) {
  const VowelShape& v = vowels[mid];
  const bool final = set >= 2;
  const int vx = (set == 0 || set == 2) ? 10 : 9;
  const int vy1 = final ? 8 : 14;
  if (v.has_vert) vert_vowel(c, v.vert, vx, 0, vy1);
  if (!v.has_horiz) return;
  const bool up = v.horiz == O || v.horiz == YO || v.horiz == EU;
  const int x1 = v.has_vert ? 7 : 14;
  if (v.horiz == EU) {
    c.hline(0, x1, final ? 7 : (v.has_vert ? 10 : 11));
    return;
  }
  if (final) {
    if (up) horiz_vowel(c, v.horiz, 0, x1, 7, 6, 6);
    else horiz_vowel(c, v.horiz, 0, x1, 6, 7, 8);
  } else if (v.has_vert) {
    if (up) horiz_vowel(c, v.horiz, 0, x1, 11, 9, 10);
    else horiz_vowel(c, v.horiz, 0, x1, 8, 9, 13);
  } else {
    if (up) horiz_vowel(c, v.horiz, 0, x1, 12, 10, 11);
    else horiz_vowel(c, v.horiz, 0, x1, 9, 10, 14);
  }
}

void put(std::vector<uint8_t>& fnt, size_t offset, const Cell& c) {
  std::copy(c.g.begin(), c.g.end(), fnt.begin() + static_cast<long>(offset));
}

}  // namespace

std::vector<uint8_t> make_hangul_fnt() {
  std::vector<uint8_t> fnt(HANGUL_FNT_BYTES, 0);
  for (int s = 0; s < 8; ++s)
    for (int n = 1; n < 20; ++n) {
      Cell c;
      draw_letter(c, initial_box[s], initials[n]);
      put(fnt, static_cast<size_t>(HF1_OFFSET + (s * 20 + n) * 32), c);
    }
  for (int s = 0; s < 4; ++s)
    for (int n = 1; n < 22; ++n) {
      Cell c;
      draw_vowel(c, s, n);
      put(fnt, static_cast<size_t>(HF2_OFFSET + (s * 22 + n) * 32), c);
    }
  for (int s = 0; s < 4; ++s)
    for (int n = 1; n < 28; ++n) {
      Cell c;
      draw_letter(c, final_box[s], finals[n]);
      put(fnt, static_cast<size_t>(HF3_OFFSET + (s * 28 + n) * 32), c);
    }
  return fnt;
}

ComposedPieces compose_pieces(const std::vector<uint8_t>& fnt, uint16_t code) {
  ComposedPieces out;
  if (fnt.size() < HANGUL_FNT_BYTES) return out;
  const JohabPieces p = johab_pieces(code);
  const auto take = [&](Glyph16& g, size_t off) { std::copy_n(fnt.begin() + static_cast<long>(off), 32, g.begin()); };
  if (p.first) take(out.piece[0], static_cast<size_t>(HF1_OFFSET + (p.b1 * 20 + p.first) * 32));
  if (p.mid) take(out.piece[1], static_cast<size_t>(HF2_OFFSET + (p.b2 * 22 + p.mid) * 32));
  if (p.last) take(out.piece[2], static_cast<size_t>(HF3_OFFSET + (p.b3 * 28 + p.last) * 32));
  return out;
}

Glyph16 compose(const std::vector<uint8_t>& fnt, uint16_t code) {
  const ComposedPieces p = compose_pieces(fnt, code);
  Glyph16 g{};
  for (const Glyph16& q : p.piece)
    for (size_t k = 0; k < 32; ++k) g[k] |= q[k];
  return g;
}

}  // namespace vs::pack
