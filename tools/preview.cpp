/*
 * Draws the art pack as PNG sheets and mocked-up screens. Indexed images are composed with blit,
 * centred and johab_text, then given colour through a palette, either by put onto an Rgb canvas or
 * by to_rgb as a whole. write_previews drives it: it builds the stage picture and hands it to the
 * strip and the boss scene, saves each sheet once it is ready and stops at the first failed save.
 * Index labels, time marks and hit boxes go onto Rgb canvases, so their colours need no palette
 * entry.
 */
#include "tools/preview.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "render/johab.h"
#include "render/text.h"
#include "resources/texts.h"
#include "tools/hangul_font.h"
#include "tools/palette.h"
#include "tools/png.h"
#include "tools/sprite_sizes.h"
#include "tools/tiles.h"

namespace vs::pack {

namespace {

// Rows run from the top with three bytes a pixel, the layout write_png expects. set drops points
// outside the canvas, so the drawing helpers can run over an edge without checks of their own.
struct Rgb {
  int w, h;
  std::vector<uint8_t> px;
  Rgb(int w_, int h_, uint8_t v = 24) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_ * 3), v) {}
  void set(int x, int y, std::array<uint8_t, 3> c) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    // On a canvas 640 wide, point (2, 1) starts at byte (1 * 640 + 2) * 3 = 1926.
    std::copy(c.begin(), c.end(), px.begin() + (static_cast<long>(y) * w + x) * 3);
  }
};

// An indexed image through a palette, scaled, colour 0 left out.
void put(Rgb& out, const Image& img, int x0, int y0, const Palette& pal, int scale = 1, bool opaque = false) {
  // Walks the enlarged pixels and divides back, so a source pixel becomes a block: at scale 2,
  // output columns 6 and 7 both read source column 3.
  for (int y = 0; y < img.h * scale; ++y)
    for (int x = 0; x < img.w * scale; ++x) {
      const uint8_t c = img.get(x / scale, y / scale);
      if (c || opaque) out.set(x0 + x, y0 + y, display_rgb(pal[c]));
    }
}

// The mask is cut at 100 instead of blended, so a point is either painted in full colour or left
// as it was.
void text(Rgb& out, const Fonts& f, const std::string& s, int x, int y, std::array<uint8_t, 3> c) {
  const Mask m = f.regular->render(s, 11);
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.at(i, j) > 100) out.set(x + i, y + j, c);
}

// Two greys in 8-pixel squares. It has to be painted before the sprite, and then shows through
// wherever the sprite has colour 0.
void checker(Rgb& out, int x0, int y0, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t v = ((x / 8 + y / 8) & 1) ? 40 : 52;
      out.set(x0 + x, y0 + y, {v, v, static_cast<uint8_t>(v + 6)});
    }
}

// Sprites in rows, each with its index above it, at twice their size.
Rgb contact(const std::vector<Image>& sprites, const Palette& pal, const Fonts& f, int width) {
  struct Cell {
    int x, y;
  };
  // The canvas height is known only after the last row is laid out, so positions are collected
  // first and drawn in a second pass.
  std::vector<Cell> cells;
  int x = 8, y = 8, row_h = 0;
  for (const Image& s : sprites) {
    // At least 24 wide, to give the index room above narrow sprites. The 22 is 14 rows of label
    // and 8 of gap: a 7x8 sprite takes a cell of 34 by 38.
    const int w = std::max(s.w * 2, 24) + 10, h = s.h * 2 + 22;
    // A cell that would pass the right edge opens a new row below the tallest cell of the row just
    // closed.
    if (x + w > width) {
      x = 8;
      y += row_h;
      row_h = 0;
    }
    cells.push_back({x, y});
    x += w;
    row_h = std::max(row_h, h);
  }
  Rgb out(width, y + row_h + 8);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Image& s = sprites[i];
    checker(out, cells[i].x, cells[i].y + 14, s.w * 2, s.h * 2);
    put(out, s, cells[i].x, cells[i].y + 14, pal, 2);
    text(out, f, std::to_string(i), cells[i].x, cells[i].y, {230, 230, 120});
  }
  return out;
}

// Text drawn by the game's own routine (Johab composer and its built-in
// 8x8 ASCII set) with our font, onto an image of at most 640x480.
void johab_text(Image& img, const std::vector<uint8_t>& fnt, const Fonts&, int x, int y, const std::string& utf8,
                int colour, bool large) {
  // Built on the first call from that call's fnt and kept for the rest of the run; later calls do
  // not read their fnt. The callers here all pass the pack's hangul data.
  static const std::unique_ptr<vs::Font> font = [&] {
    auto f = std::make_unique<vs::Font>();
    vs::read_font(fnt.data(), *f);
    return f;
  }();
  // The game's routine draws into a buffer of 640 pixels a row, so the image is copied in, drawn
  // on and copied back. Only the area both share is copied; a larger image keeps its other pixels.
  auto buf = std::make_unique<vs::Buffer>();
  buf->fill(0);
  for (int j = 0; j < std::min(img.h, 480); ++j)
    for (int i = 0; i < std::min(img.w, 640); ++i) (*buf)[static_cast<size_t>(j * 640 + i)] = img.get(i, j);
  const std::string j = to_johab(utf8);
  vs::houttextxy(*font, x, y, reinterpret_cast<const uint8_t*>(j.c_str()), colour, *buf, large ? 1 : 0);
  for (int jj = 0; jj < std::min(img.h, 480); ++jj)
    for (int i = 0; i < std::min(img.w, 640); ++i) img.set(i, jj, (*buf)[static_cast<size_t>(jj * 640 + i)]);
}


// The game's own story lines (UTF-8), for drawing them as the story does.
std::string as_string(std::u8string_view t) { return std::string(t.begin(), t.end()); }

// Put a sprite centred as the game's putico2 does.
void centred(Image& dst, const Image& s, int x, int y) { blit(s, x - s.w / 2, y - s.h / 2, dst); }

// Lays out the whole map, 135 rows of 20 tiles of 32 pixels, as one 640x4320 image. The flight
// starts at the foot, so the top rows come last.
Image stage_picture(const Art& a) {
  const auto map = stage_map();
  Image img(640, 135 * 32);
  for (int r = 0; r < 135; ++r)
    for (int c = 0; c < 20; ++c)
      blit(a.tiles[static_cast<size_t>(map[static_cast<size_t>(r)][static_cast<size_t>(c)])], c * 32, r * 32, img);
  return img;
}

// A made-up moment of play, to judge whether it all reads as one game.
Image play_scene(const Art& a, const std::vector<uint8_t>& fnt, const Fonts& f, int map_top) {
  // map_top is the stage row at the top of the screen. 480 rows are read from there, so it has to
  // stay within 0 to 3840.
  const Image stage = stage_picture(a);
  Image img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) img.set(x, y, stage.get(x, y + map_top));
  const auto& g = a.grim;
  centred(img, g[38], 200, 120);
  centred(img, g[40], 264, 150);
  centred(img, g[67], 470, 90);
  centred(img, g[30], 520, 230);
  // Body and side pieces share swing frame 3: records 59, 47 and 53. The body is 151 wide and
  // covers columns 255 to 405, so it overlaps the pieces centred at 250 and 410.
  centred(img, g[56 + 3], 330, 260);
  centred(img, g[44 + 3], 250, 260);
  centred(img, g[50 + 3], 410, 260);
  centred(img, g[19], 120, 250);
  centred(img, g[87], 560, 330);
  centred(img, g[90], 420, 330);
  centred(img, g[108], 460, 360);
  centred(img, g[135], 500, 300);
  centred(img, g[78], 300, 170);
  centred(img, g[81], 180, 200);
  const int sx = 320, sy = 400;
  centred(img, g[120], sx - 50, sy + 20);
  centred(img, g[120], sx + 50, sy + 20);
  // Painted before the ship, which then lies over it; the 21x51 strip sits wholly within the
  // ship's 69x77 outline.
  for (int y = sy - 20; y <= sy + 30; ++y)
    for (int x = sx - 10; x <= sx + 10; ++x) img.set(x, y, STORY);
  centred(img, g[8], sx, sy);
  centred(img, g[11], sx, sy + 47);
  centred(img, g[147], sx - 18, sy);
  centred(img, g[147], sx + 18, sy);
  for (int i = 0; i < 3; ++i) centred(img, g[63 + i], sx - 7 + 8 * i, sy - 60 - 40 * i);
  centred(img, g[148], sx - 32, sy - 80);
  centred(img, g[148], sx + 32, sy - 80);
  centred(img, g[125], sx - 80, sy - 60);
  centred(img, g[126], sx + 70, sy - 70);
  centred(img, g[75], 230, 300);
  centred(img, g[75], 380, 200);
  centred(img, g[76], 500, 260);
  for (int i = 0; i < 3; ++i) centred(img, scaled(g[8], 21, 23), 30 + 32 * i, 60);
  for (int i = 0; i < 3; ++i) centred(img, scaled(g[17], 38, 20), 40 + 64 * i, 460);
  const std::string label = as_string(vs::texts_for(a.lang).score_caption_text);
  // Four copies, each one pixel off, make an outline; the copy in C_SCORE must come last to lie on
  // top.
  for (const auto& d : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
    johab_text(img, fnt, f, 20 + d.first, 30 + d.second, label, C_YELLOW, false);
  johab_text(img, fnt, f, 20, 30, label, C_SCORE, false);
  const int digits[] = {1, 2, 3, 4, 0};
  // Digit records start at 38, so 1, 2, 3, 4, 0 pick records 39, 40, 41, 42 and 38.
  for (int j = 0; j < 5; ++j) centred(img, a.pics[static_cast<size_t>(38 + digits[j])], 100 + 20 * j, 40);
  return img;
}

// Shows the boss over the top 480 rows of the stage. Its centre, 320 by 140, is repeated in
// write_previews for the hit boxes, so the two must change together.
Image boss_scene(const Art& a, const Image& stage) {
  Image img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) img.set(x, y, stage.get(x, y));
  const int x = 320, y = 140;
  centred(img, a.boss[0], x, y);
  centred(img, a.boss[1], x - 125, y - 27);
  centred(img, a.boss[2], x + 125, y - 27);
  // Shots are 70 rows apart, just clear of their height of 68. The left side shows records 153 to
  // 155, the right side 155 to 157.
  for (int k = 0; k < 3; ++k) {
    centred(img, a.grim[static_cast<size_t>(153 + k)], x - 90, y - 15 + 60 + 70 * k);
    centred(img, a.grim[static_cast<size_t>(155 + k)], x + 90, y - 15 + 60 + 70 * k);
  }
  centred(img, a.grim[76], 330, 300);
  // The life bar.
  for (int yy = 10; yy <= 25; ++yy)
    for (int xx = 19; xx <= 621; ++xx) img.set(xx, yy, C_DARK_EDGE);
  // The dark frame leaves columns 20 to 620 inside, 601 in all; 401 are filled, so the bar stands
  // at about two thirds.
  for (int yy = 11; yy <= 24; ++yy)
    for (int xx = 20; xx <= 420; ++xx) img.set(xx, yy, C_YELLOW);
  centred(img, a.grim[8], 330, 420);
  centred(img, a.grim[10], 330, 467);
  return img;
}

// The stage as it scrolls, at half size: the map in three columns, left
// to right in the order of flight, each read from its foot upwards, with
// the seconds of the scroll (60 map rows a second) beside it.
Rgb stage_strip(const Image& stage, const Palette& pal, const Fonts& f) {
  constexpr int COLS = 3, SECTION = 1440, HALF = SECTION / 2, GUTTER = 44;
  Rgb out(COLS * (320 + GUTTER) + 8, HALF + 16);
  for (int k = 0; k < COLS; ++k) {
    // For the 4320-row stage, column 0 shows rows 2880 to 4319, column 1 rows 1440 to 2879 and
    // column 2 rows 0 to 1439.
    const int bottom = stage.h - k * SECTION;  // exclusive, in stage rows
    const int x0 = 8 + k * (320 + GUTTER) + GUTTER;
    for (int y = 0; y < HALF; ++y)
      for (int x = 0; x < 320; ++x) {
        const int sy = bottom - SECTION + y * 2;
        if (sy >= 0) out.set(x0 + x, 8 + y, display_rgb(pal[stage.get(x * 2, sy)]));
      }
    // Seconds since the start: the screen's top row leaves the map's
    // bottom 480 rows after the first frame.
    for (int s = 0; s <= 64; s += 4) {
      const int row = stage.h - 480 - s * 60;  // stage row at the screen's top
      // A mark lands in one column only: at 16 seconds the row is 2880, which is y 0 in column 0
      // but y 720, out of range, in column 1.
      const int y = (row - (bottom - SECTION)) / 2;
      if (y < 0 || y >= HALF) continue;
      for (int x = -8; x < 0; ++x) out.set(x0 + x, 8 + y, {255, 255, 0});
      text(out, f, std::to_string(s) + "s", x0 - GUTTER + 2, 8 + y - 6, {255, 255, 0});
    }
  }
  return out;
}

// Luminance of a palette entry as displayed (Rec. 601, 0..255).
float luma(const Palette& pal, int c) {
  const auto v = display_rgb(pal[static_cast<size_t>(c)]);
  return 0.299f * static_cast<float>(v[0]) + 0.587f * static_cast<float>(v[1]) + 0.114f * static_cast<float>(v[2]);
}

// With all false, colour 0 is left out, since the background shows there. An image with nothing to
// count gives 0 instead of a division by zero.
float mean_luma(const Image& img, const Palette& pal, bool all) {
  float sum = 0;
  int n = 0;
  for (const uint8_t c : img.px)
    if (all || c) {
      sum += luma(pal, c);
      ++n;
    }
  return n ? sum / static_cast<float>(n) : 0;
}

// Every play sprite over every tile of the stage, with the ratio of the
// brighter to the darker mean luminance under each (the suite's contrast
// script measures the same over every frame).
Rgb sprites_over_tiles(const Art& a, const Palette& pal, const Fonts& f) {
  // The tile sheet in write_previews marks the same tile numbers from a list of its own; keep the
  // two alike.
  static constexpr int stage_tiles[] = {0, 1, 2, 4, 15, 16, 17, 35, 36, 37, 55, 57, 75, 76, 77};
  static constexpr int sprites[] = {8,  11, 17, 18, 22,  38,  44,  59,  62,  63,  67,
                                    75, 76, 87, 88, 105, 120, 124, 131, 147, 148, 153};
  constexpr int CW = 140, CH = 100, LABEL = 16;
  const int cols = static_cast<int>(std::size(stage_tiles)), rows = static_cast<int>(std::size(sprites));
  Rgb out(60 + cols * CW, 24 + rows * (CH + LABEL));
  for (int c = 0; c < cols; ++c)
    text(out, f, "tile " + std::to_string(stage_tiles[c]), 60 + c * CW + 4, 4, {255, 255, 0});
  for (int r = 0; r < rows; ++r) {
    const Image& s = a.grim[static_cast<size_t>(sprites[r])];
    const float ls = mean_luma(s, pal, false);
    const int y0 = 24 + r * (CH + LABEL);
    text(out, f, std::to_string(sprites[r]), 4, y0 + CH / 2 - 6, {255, 255, 0});
    for (int c = 0; c < cols; ++c) {
      const Image& t = a.tiles[static_cast<size_t>(stage_tiles[c])];
      const int x0 = 60 + c * CW;
      for (int y = 0; y < CH; ++y)
        for (int x = 0; x < CW - 4; ++x) out.set(x0 + x, y0 + y, display_rgb(pal[t.get(x % 32, y % 32)]));
      put(out, s, x0 + (CW - 4 - s.w) / 2, y0 + (CH - s.h) / 2, pal);
      // Colour 0 counts here, because the tile is drawn with it.
      const float lt = mean_luma(t, pal, true);
      // The floor of 1 keeps a black sprite or tile from causing a division by zero.
      const float ratio = std::max(ls, lt) / std::max(1.0f, std::min(ls, lt));
      // Works in whole hundredths: 1.374 becomes 137 and prints as 1.37. Figures below 1.5 are
      // red, the others green.
      const std::string fig = std::to_string(static_cast<int>(ratio * 100 + 0.5f));
      text(out, f, fig.substr(0, fig.size() - 2) + "." + fig.substr(fig.size() - 2), x0 + 4, y0 + CH + 1,
           ratio < 1.5f ? std::array<uint8_t, 3>{255, 80, 80} : std::array<uint8_t, 3>{160, 220, 160});
    }
  }
  return out;
}

// Both corners belong to the box: x from 292 to 348 spans 57 columns.
void outline_box(Rgb& out, int x0, int y0, int x1, int y1, std::array<uint8_t, 3> c, int scale) {
  for (int x = x0; x <= x1; ++x) {
    out.set(x * scale, y0 * scale, c);
    out.set(x * scale, y1 * scale, c);
  }
  for (int y = y0; y <= y1; ++y) {
    out.set(x0 * scale, y * scale, c);
    out.set(x1 * scale, y * scale, c);
  }
}

// select indexes menulist, 0 to 5. menulist holds the first record of each pair; every line gets
// the second one, then the chosen line gets the first on top, which has the same size and so the
// same place.
Image menu_mock(const Art& a, int select) {
  Image img = a.menu;
  static constexpr int menulist[6] = {0, 6, 8, 10, 12, 14};
  for (int i = 0; i < 6; ++i) centred(img, a.pics[static_cast<size_t>(menulist[i] + 1)], 320, 160 + 40 * i);
  const Image& hi = a.pics[static_cast<size_t>(menulist[select])];
  centred(img, hi, 320, 160 + 40 * select);
  // The cursors move outwards with the label: for select 2, record 8 is 183 wide, w is 91 and they
  // are centred at 199 and 441. The mask changes nothing for widths up to 243, the largest in
  // pics_runs.
  const int w = (hi.w & 0xff) / 2;
  centred(img, a.grim[3], 290 - w, 155 + 40 * select);
  centred(img, a.grim[3], 350 + w, 155 + 40 * select);
  centred(img, scaled(a.pics[6], a.pics[6].w * 2, a.pics[6].h * 2), 320, 40);
  return img;
}

Image sound_mock(const Art& a) {
  Image img = a.menu;
  centred(img, scaled(a.pics[6], a.pics[6].w * 2, a.pics[6].h * 2), 320, 40);
  // Lines step inwards from each edge, giving a frame four pixels thick.
  for (int k = 0; k < 4; ++k)
    for (int x = 100; x <= 400; ++x) {
      img.set(x, 190 + k, C_YELLOW);
      img.set(x, 240 - k, C_YELLOW);
    }
  for (int k = 0; k < 4; ++k)
    for (int y = 190; y <= 240; ++y) {
      img.set(100 + k, y, C_YELLOW);
      img.set(400 - k, y, C_YELLOW);
    }
  blit(a.pics[30], 70, 150, img);
  blit(a.pics[26], 120, 200, img);
  blit(a.pics[22], 420, 200, img);
  // The border is four pixels thick, for example columns 420 to 423 and 532 to 535. The white
  // divider is drawn afterwards and so crosses it at top and bottom.
  for (int y = 240; y <= 300; ++y)
    for (int x = 420; x <= 535; ++x) img.set(x, y, (x < 424 || x > 531 || y < 244 || y > 296) ? C_YELLOW : 0);
  for (int y = 240; y <= 300; ++y)
    for (int x = 484; x <= 488; ++x) img.set(x, y, C_WHITE);
  blit(a.pics[29], 120, 300, img);
  blit(a.pics[25], 420, 300, img);
  return img;
}

// The keyboard and joystick lines get the on mark, record 22; the mouse line uses its absent
// label, record 37, and has no mark.
Image ctrl_mock(const Art& a) {
  Image img = a.menu;
  centred(img, scaled(a.pics[8], a.pics[8].w * 2, a.pics[8].h * 2), 320, 40);
  blit(a.pics[32], 170, 150, img);
  blit(a.pics[34], 170, 250, img);
  blit(a.pics[37], 170, 350, img);
  blit(a.pics[22], 420, 150, img);
  blit(a.pics[22], 420, 250, img);
  centred(img, a.pics[18], 270, 440);
  centred(img, a.pics[21], 380, 440);
  return img;
}

// dir must already exist, since opening a file for writing creates no folder.
bool save(const std::string& dir, const std::string& name, const Rgb& img, std::string& err) {
  return write_png((std::filesystem::path(dir) / name).string(), img.w, img.h, img.px, err);
}

bool save(const std::string& dir, const std::string& name, const Image& img, const Palette& pal, std::string& err) {
  return write_png((std::filesystem::path(dir) / name).string(), img.w, img.h, to_rgb(img, pal), err);
}

}  // namespace

// Sheets saved before a failure stay in dir; err then holds the message of the write that failed.
bool write_previews(const std::string& dir, const Art& a, const Fonts& f, std::string& err) {
  const Palette pal = standard_palette();
  if (!save(dir, "preview_grim.png", contact(a.grim, pal, f, 1400), err)) return false;
  if (!save(dir, "preview_pics.png", contact(a.pics, pal, f, 1400), err)) return false;
  // Tiles: the sheet of 320, 20 across, twice the size, with the stage's
  // tiles marked.
  Rgb tiles(20 * 68 + 8, 16 * 68 + 8);
  // Cells are 68 apart, 64 for the doubled tile and 4 of gap: tile 77 is in column 17, row 3, at
  // 1164, 212.
  for (int n = 0; n < TILE_COUNT; ++n) {
    const int x = 8 + (n % 20) * 68, y = 8 + (n / 20) * 68;
    put(tiles, a.tiles[static_cast<size_t>(n)], x, y, pal, 2, true);
    for (int used : {0, 1, 2, 4, 15, 16, 17, 35, 36, 37, 55, 57, 75, 76, 77})
      if (n == used) text(tiles, f, std::to_string(n), x + 2, y + 2, {255, 255, 0});
  }
  if (!save(dir, "preview_tiles.png", tiles, err)) return false;
  const Image stage = stage_picture(a);
  if (!save(dir, "preview_stage.png", stage, pal, err)) return false;
  if (!save(dir, "preview_strip.png", stage_strip(stage, pal, f), err)) return false;
  if (!save(dir, "preview_over.png", sprites_over_tiles(a, pal, f), err)) return false;
  if (!save(dir, "preview_play.png", play_scene(a, a.hangul, f, 3400), pal, err)) return false;
  if (!save(dir, "preview_play2.png", play_scene(a, a.hangul, f, 2950), pal, err)) return false;
  // The boss over the last screen of the stage, with its hit boxes.
  {
    const Image scene = boss_scene(a, stage);
    Rgb out(640, 480);
    // Converted to true colour before the boxes are drawn over it; opaque, so that colour 0 is
    // copied too.
    put(out, scene, 0, 0, pal, 1, true);
    const int x = 320, y = 140;
    outline_box(out, x - 220, y - 70, x - 30, y - 30, {255, 60, 60}, 1);
    outline_box(out, x + 30, y - 70, x + 220, y - 30, {255, 60, 60}, 1);
    outline_box(out, x - 28, y - 60, x + 28, y + 50, {60, 255, 60}, 1);
    if (!save(dir, "preview_boss.png", out, err)) return false;
  }
  // The pictures: the logo with the credit caption as the game draws it.
  {
    Image logo = a.logo;
    johab_text(logo, a.hangul, f, 350, 300, as_string(vs::texts_for(a.lang).logo_caption_text), C_YELLOW, true);
    if (!save(dir, "preview_fly.png", logo, pal, err)) return false;
  }
  if (!save(dir, "preview_bground.png", a.menu, pal, err)) return false;
  if (!save(dir, "preview_menu.png", menu_mock(a, 2), pal, err)) return false;
  if (!save(dir, "preview_sound.png", sound_mock(a), pal, err)) return false;
  if (!save(dir, "preview_ctrl.png", ctrl_mock(a), pal, err)) return false;
  // This picture is drawn for its own palette, so the standard one would show it in wrong colours.
  if (!save(dir, "preview_go1.png", a.gameover, gameover_palette(), err)) return false;
  // The story as it scrolls (mid-scroll, colours by height), the caption
  // and the score label.
  {
    Image t(640, 480);
    const int start = 700;
    for (int i = 0; i < 17; ++i) {
      const int y = 479 + 32 * i - start;
      if (y > 479 || y < -16) continue;
      const int d = std::abs(y - 240);
      johab_text(t, a.hangul, f, 50, y, as_string(vs::texts_for(a.lang).story_text[static_cast<size_t>(i)]),
                 STORY + d / 16, false);
    }
    if (!save(dir, "preview_story.png", t, pal, err)) return false;
    Image all(640, 480);
    const vs::Texts& texts = vs::texts_for(a.lang);
    for (int i = 0; i < 17; ++i)
      johab_text(all, a.hangul, f, 10, 6 + 21 * i, as_string(texts.story_text[static_cast<size_t>(i)]), C_WHITE, false);
    johab_text(all, a.hangul, f, 10, 366, as_string(texts.logo_caption_text), C_YELLOW, true);
    for (const auto& d : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      johab_text(all, a.hangul, f, 340 + d.first, 374 + d.second, as_string(texts.score_caption_text), C_YELLOW, false);
    johab_text(all, a.hangul, f, 340, 374, as_string(texts.score_caption_text), C_SCORE, false);
    // Sample syllables: one initial and vowel under many final consonants, then other vowels. The
    // next line adds doubled initials and final clusters, and the last one uses the large size.
    johab_text(all, a.hangul, f, 10, 408, "가각간갇갈감갑갓강갖갗갘같갚갛 고곡 구국 과곽 궈궉 귀 긔", C_WHITE, false);
    johab_text(all, a.hangul, f, 10, 430, "빠빡 뽀뽁 뿌뿍 쏴쐈 쒀 찌찍 흙 닭 삶 값 읊 앉 많 핥", C_WHITE, false);
    johab_text(all, a.hangul, f, 10, 450, "다람쥐 헌 쳇바퀴에 타고파", C_WHITE, true);
    Rgb out(1280, 960);
    put(out, all, 0, 0, pal, 2, true);
    if (!save(dir, "preview_texts.png", out, err)) return false;
  }
  // The palette.
  {
    // Swatches of 38x22 in cells of 40x24 leave the ground visible as grid lines. Entry 37 is in
    // column 5, row 2, at 200, 48.
    Rgb out(16 * 40, 16 * 24);
    for (int i = 0; i < 256; ++i)
      for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 38; ++x)
          out.set((i % 16) * 40 + x, (i / 16) * 24 + y, display_rgb(pal[static_cast<size_t>(i)]));
    if (!save(dir, "preview_palette.png", out, err)) return false;
  }
  return true;
}

}  // namespace vs::pack
