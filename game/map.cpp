// The scrolling stage map. The composed picture stays in temp[1] between
// frames as a ring of 512 rows: picture row r is ring row (map_top + r) mod
// 512. A scrolling step writes its new top row in place of the row that
// falls off the bottom and copies the ring out once, never a redraw of the
// 300 tiles on screen nor a shift of the whole picture.
#include "game/map.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "game/world.h"
#include "render/buffers.h"

namespace vs {

namespace {

constexpr int MAP_ROWS = 135;
constexpr int MAP_COLS = 20;
constexpr int TILE = 32;
constexpr int STEPS = (MAP_ROWS - 15) * TILE;  // 3840 scroll steps to the top row

// ---------------------------------------------------------------------------
// The map, top (end of the stage) to bottom (start), as runs of equal
// tiles: {v, n} is n entries of tile v. A line covers map rows first..last
// and repeats its runs `times` times across the row.
struct Run {
  int v, n;
};
struct MapLine {
  int first, last, times;
  std::array<Run, 8> runs;
};

// clang-format off
constexpr MapLine map_lines[] = {
    {  0,   0, 1, {{{0, 20}}}},
    {  1,   1, 1, {{{1, 2}, {0, 18}}}},
    {  2,   2, 1, {{{0, 2}, {1, 1}, {0, 17}}}},
    {  3,   3, 1, {{{0, 3}, {1, 1}, {0, 16}}}},
    {  4,   4, 1, {{{0, 4}, {1, 1}, {0, 15}}}},
    {  5,   5, 1, {{{0, 5}, {1, 1}, {0, 14}}}},
    {  6,   6, 1, {{{0, 6}, {1, 1}, {0, 13}}}},
    {  7,   8, 1, {{{0, 7}, {1, 1}, {0, 12}}}},
    {  9,   9, 1, {{{0, 20}}}},
    { 10,  10, 1, {{{0, 7}, {1, 2}, {0, 2}, {2, 3}, {0, 6}}}},
    { 11,  11, 1, {{{0, 9}, {1, 1}, {2, 1}, {0, 3}, {2, 1}, {0, 5}}}},
    { 12,  12, 1, {{{0, 2}, {1, 1}, {0, 6}, {2, 1}, {0, 5}, {2, 1}, {0, 4}}}},
    { 13,  13, 1, {{{0, 3}, {1, 3}, {0, 3}, {2, 1}, {0, 5}, {2, 1}, {0, 4}}}},
    { 14,  14, 1, {{{0, 6}, {1, 1}, {0, 1}, {1, 1}, {2, 2}, {0, 2}, {2, 2}, {0, 5}}}},
    { 15,  15, 1, {{{0, 7}, {1, 1}, {0, 3}, {2, 2}, {0, 7}}}},
    { 16,  16, 1, {{{0, 4}, {4, 2}, {0, 14}}}},
    { 17,  17, 1, {{{0, 3}, {4, 1}, {0, 2}, {4, 1}, {0, 13}}}},
    { 18,  19, 1, {{{0, 2}, {4, 1}, {0, 4}, {4, 1}, {0, 12}}}},
    { 20,  20, 1, {{{0, 2}, {4, 2}, {0, 3}, {4, 1}, {0, 12}}}},
    { 21,  21, 1, {{{0, 4}, {4, 3}, {0, 13}}}},
    { 22,  69, 1, {{{0, 20}}}},
    { 70,  70, 1, {{{1, 20}}}},
    { 71,  75, 1, {{{15, 20}}}},
    { 76,  76, 1, {{{15, 2}, {35, 1}, {36, 14}, {37, 1}, {15, 2}}}},
    { 77,  84, 1, {{{15, 2}, {55, 1}, {15, 14}, {57, 1}, {15, 2}}}},
    { 85,  85, 1, {{{0, 20}}}},
    { 86,  86, 1, {{{1, 20}}}},
    { 87,  87, 1, {{{0, 20}}}},
    { 88,  88, 1, {{{1, 20}}}},
    { 89,  90, 1, {{{0, 20}}}},
    { 91,  91, 1, {{{1, 20}}}},
    { 92,  92, 1, {{{0, 20}}}},
    { 93,  93, 1, {{{1, 20}}}},
    { 94,  94, 1, {{{0, 20}}}},
    { 95,  99, 1, {{{15, 2}, {55, 1}, {15, 14}, {57, 1}, {15, 2}}}},
    {100, 100, 10, {{{16, 1}, {17, 1}}}},
    {101, 101, 1, {{{0, 20}}}},
    {102, 102, 1, {{{1, 20}}}},
    {103, 103, 1, {{{0, 20}}}},
    {104, 104, 1, {{{1, 20}}}},
    {105, 105, 1, {{{0, 20}}}},
    {106, 106, 1, {{{1, 20}}}},
    {107, 111, 1, {{{15, 20}}}},
    {112, 112, 1, {{{15, 2}, {35, 1}, {36, 14}, {37, 1}, {15, 2}}}},
    {113, 121, 1, {{{15, 2}, {55, 1}, {15, 14}, {57, 1}, {15, 2}}}},
    {122, 122, 1, {{{15, 2}, {75, 1}, {76, 14}, {77, 1}, {15, 2}}}},
    {123, 123, 1, {{{0, 11}, {1, 1}, {0, 8}}}},
    {124, 124, 1, {{{0, 12}, {1, 1}, {0, 7}}}},
    {125, 125, 1, {{{0, 13}, {1, 1}, {0, 6}}}},
    {126, 134, 1, {{{0, 20}}}},
};
// clang-format on

using Map = std::array<std::array<int, MAP_COLS>, MAP_ROWS>;

// Expands the lines; the compiler rejects lines that leave a gap, overlap
// or do not fill exactly twenty columns.
constexpr Map build_gmap() {
  Map m{};
  int next_row = 0;
  for (const MapLine& line : map_lines) {
    if (line.first != next_row || line.last < line.first) throw "map lines must follow each other";
    std::array<int, MAP_COLS> row{};
    int c = 0;
    for (int t = 0; t < line.times; ++t)
      for (const Run& r : line.runs)
        for (int k = 0; k < r.n; ++k) {
          if (c >= MAP_COLS) throw "map line wider than 20 tiles";
          row[static_cast<size_t>(c++)] = r.v;
        }
    if (c != MAP_COLS) throw "map line narrower than 20 tiles";
    for (int y = line.first; y <= line.last; ++y) m[static_cast<size_t>(y)] = row;
    next_row = line.last + 1;
  }
  if (next_row != MAP_ROWS) throw "map lines must cover all 135 rows";
  return m;
}

constexpr Map gmap = build_gmap();

const uint8_t* tile_pixels(const Game& g, int num) {
  const size_t end = static_cast<size_t>(num + 1) * 1024;
  if (num < 0 || end > g.res.tile.size()) return nullptr;
  return g.res.tile.data() + static_cast<size_t>(num) * 1024;
}

// The picture in order from its top row: the ring's two runs.
void copy_picture(const Game& g, Buffer& out) {
  const uint8_t* pic = g.gfx.temp[1].data();
  const size_t top = static_cast<size_t>(g.play.map_top) * SCREEN_W;
  std::memcpy(out.data(), pic + top, BUF_SIZE - top);
  std::memcpy(out.data() + (BUF_SIZE - top), pic, top);
}

void first_screen(Game& g, int rt2) {
  Play& p = g.play;
  p.tspoint = rt2;
  p.tcnt = 0;
  // Back in picture order, so the rows the tiles leave alone (480..511)
  // hold what they held at the end of the last stage.
  Buffer& pic = g.gfx.temp[1];
  std::rotate(pic.begin(), pic.begin() + static_cast<long>(p.map_top) * SCREEN_W, pic.end());
  p.map_top = 0;
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < MAP_COLS; ++i)
      puttile(g, TILE * i, TILE * j, gmap[static_cast<size_t>(120 + j)][static_cast<size_t>(i)], pic);
  p.mapflag = 1;
}

// One pixel down: the bottom row leaves the ring and its slot becomes the
// new top row, drawn in the back buffer and kept.
void scroll_step(Game& g) {
  Play& p = g.play;
  Buffer& back = g.gfx.temp[0];
  p.map_top = (p.map_top + BUF_ROWS - 1) % BUF_ROWS;
  copy_picture(g, back);
  // Map rows come in from the bottom pixel row of their tiles upward.
  const int element = 31 - p.tcnt % TILE;
  const auto& row = gmap[static_cast<size_t>(119 - p.tcnt / TILE)];
  for (int i = 0; i < MAP_COLS; ++i) putparttile(g, TILE * i, 0, element, row[static_cast<size_t>(i)], back);
  std::memcpy(g.gfx.temp[1].data() + static_cast<size_t>(p.map_top) * SCREEN_W, back.data(), SCREEN_W);
  if (++p.tcnt > STEPS - 1) p.mapflag = 2;
}

}  // namespace

void puttile(Game& g, int x, int y, int num, Buffer& ptr) {
  const uint8_t* t = tile_pixels(g, num);
  if (t == nullptr) return;
  for (int j = 0; j < TILE; ++j) {
    if (y + j > SCREEN_H - 1) return;
    for (int i = 0; i < TILE; ++i) pp(x + i, y + j, t[j * TILE + i], ptr);
  }
}

void putparttile(Game& g, int x, int y, int element, int num, Buffer& ptr) {
  const uint8_t* t = tile_pixels(g, num);
  if (t == nullptr || element < 0 || element >= TILE) return;
  for (int i = 0; i < TILE; ++i) pp(x + i, y, t[element * TILE + i], ptr);
}

void mapscroll(Game& g, int rt2) {
  Play& p = g.play;
  if (p.mapflag == 0) first_screen(g, rt2);
  if (p.mapflag == 1) scroll_step(g);
  if (p.mapflag == 2) copy_picture(g, g.gfx.temp[0]);
}

void map_picture(const Game& g, Buffer& out) { copy_picture(g, out); }

}  // namespace vs
