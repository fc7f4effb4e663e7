// The stage map and its scroll: the map against the rows of the stage
// table, the first screen, the entry order of tile rows and the last step.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>

#include "fixtures.h"
#include "game/map.h"

namespace vs {
namespace {

// The stage, line by line: map rows first..last, the twenty tiles of each.
struct Line {
  int first, last;
  const char* tiles;
};
// clang-format off
constexpr Line stage[] = {
    {  0,   0, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  1,   1, " 1  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  2,   2, " 0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  3,   3, " 0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  4,   4, " 0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  5,   5, " 0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  6,   6, " 0  0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  7,   8, " 0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  0  0  0  0  0"},
    {  9,   9, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 10,  10, " 0  0  0  0  0  0  0  1  1  0  0  2  2  2  0  0  0  0  0  0"},
    { 11,  11, " 0  0  0  0  0  0  0  0  0  1  2  0  0  0  2  0  0  0  0  0"},
    { 12,  12, " 0  0  1  0  0  0  0  0  0  2  0  0  0  0  0  2  0  0  0  0"},
    { 13,  13, " 0  0  0  1  1  1  0  0  0  2  0  0  0  0  0  2  0  0  0  0"},
    { 14,  14, " 0  0  0  0  0  0  1  0  1  2  2  0  0  2  2  0  0  0  0  0"},
    { 15,  15, " 0  0  0  0  0  0  0  1  0  0  0  2  2  0  0  0  0  0  0  0"},
    { 16,  16, " 0  0  0  0  4  4  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 17,  17, " 0  0  0  4  0  0  4  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 18,  19, " 0  0  4  0  0  0  0  4  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 20,  20, " 0  0  4  4  0  0  0  4  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 21,  21, " 0  0  0  0  4  4  4  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 22,  69, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 70,  70, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    { 71,  75, "15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15"},
    { 76,  76, "15 15 35 36 36 36 36 36 36 36 36 36 36 36 36 36 36 37 15 15"},
    { 77,  84, "15 15 55 15 15 15 15 15 15 15 15 15 15 15 15 15 15 57 15 15"},
    { 85,  85, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 86,  86, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    { 87,  87, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 88,  88, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    { 89,  90, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 91,  91, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    { 92,  92, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 93,  93, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    { 94,  94, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    { 95,  99, "15 15 55 15 15 15 15 15 15 15 15 15 15 15 15 15 15 57 15 15"},
    {100, 100, "16 17 16 17 16 17 16 17 16 17 16 17 16 17 16 17 16 17 16 17"},
    {101, 101, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {102, 102, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    {103, 103, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {104, 104, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    {105, 105, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
    {106, 106, " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1"},
    {107, 111, "15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15 15"},
    {112, 112, "15 15 35 36 36 36 36 36 36 36 36 36 36 36 36 36 36 37 15 15"},
    {113, 121, "15 15 55 15 15 15 15 15 15 15 15 15 15 15 15 15 15 57 15 15"},
    {122, 122, "15 15 75 76 76 76 76 76 76 76 76 76 76 76 76 76 76 77 15 15"},
    {123, 123, " 0  0  0  0  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0  0"},
    {124, 124, " 0  0  0  0  0  0  0  0  0  0  0  0  1  0  0  0  0  0  0  0"},
    {125, 125, " 0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  0  0  0  0  0"},
    {126, 134, " 0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0"},
};
// clang-format on

using Map = std::array<std::array<int, 20>, 135>;

Map expected_map() {
  Map m{};
  for (const Line& l : stage) {
    std::istringstream in(l.tiles);
    std::array<int, 20> row{};
    for (int& v : row) in >> v;
    for (int r = l.first; r <= l.last; ++r) m[static_cast<size_t>(r)] = row;
  }
  return m;
}

// Tile pixels that tell tiles, rows and columns apart.
uint8_t texel(int n, int r, int c) { return static_cast<uint8_t>((n * 41 + r * 3 + c * 7) % 251); }

struct MapWorld {
  std::unique_ptr<Game> g = test::make_game();
  MapWorld() {
    for (int n = 0; n < 320; ++n)
      for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) g->res.tile[static_cast<size_t>(n * 1024 + r * 32 + c)] = texel(n, r, c);
  }
  uint8_t at(int buf, int x, int y) const { return g->gfx.temp[buf][static_cast<size_t>(y * 640 + x)]; }
  Buffer picture() const {
    Buffer out;
    map_picture(*g, out);
    return out;
  }
  // Screen row y shows pixel row `r` of map row `mrow` across the width.
  void expect_row(int buf, int y, const Map& m, int mrow, int r) const {
    for (int x = 0; x < 640; ++x) {
      const int n = m[static_cast<size_t>(mrow)][static_cast<size_t>(x / 32)];
      ASSERT_EQ(at(buf, x, y), texel(n, r, x % 32)) << "screen row " << y << " x " << x << " map row " << mrow;
    }
  }
};

TEST(PlayMap, FirstCallDrawsTheBottomScreenAndTakesTheFirstStep) {
  MapWorld w;
  const Map m = expected_map();
  mapscroll(*w.g, 17);
  EXPECT_EQ(w.g->play.mapflag, 1);
  EXPECT_EQ(w.g->play.tcnt, 1);
  EXPECT_EQ(w.g->play.tspoint, 17);
  // Row 0: the bottom pixel row of map row 119; rows 1..480: map rows 120..134.
  w.expect_row(0, 0, m, 119, 31);
  for (int y = 1; y <= 480; ++y) w.expect_row(0, y, m, 120 + (y - 1) / 32, (y - 1) % 32);
  // The kept picture is the frame just composed.
  EXPECT_EQ(w.g->gfx.temp[0], w.picture());
}

// Every map row comes in at the top, bottom pixel row first, 32 steps a row;
// this reads the whole upper map off the scroll and holds it to the table.
TEST(PlayMap, ScrollBringsInEveryRowOfTheTableBottomUp) {
  MapWorld w;
  const Map m = expected_map();
  mapscroll(*w.g, 0);
  while (w.g->play.mapflag == 1) {
    const int t = w.g->play.tcnt;  // the step this call takes
    mapscroll(*w.g, 0);
    if (w.g->play.mapflag == 1) w.expect_row(0, 0, m, 119 - t / 32, 31 - t % 32);
    if (t == 32) w.expect_row(0, 0, m, 118, 31);  // tcnt 32 -> 33
    // The picture moves down one pixel per step.
    if (t == 100) w.expect_row(0, 70, m, 119 - 30 / 32, 31 - 30 % 32);
  }
  EXPECT_EQ(w.g->play.tcnt, 3840);
}

TEST(PlayMap, LastStepAt3840ShowsTheTopOfTheMapAndStops) {
  MapWorld w;
  const Map m = expected_map();
  mapscroll(*w.g, 0);
  while (w.g->play.tcnt < 3839) mapscroll(*w.g, 0);
  EXPECT_EQ(w.g->play.mapflag, 1);
  mapscroll(*w.g, 0);  // raises tcnt to 3840: tile row 0 of map row 0 on top
  EXPECT_EQ(w.g->play.tcnt, 3840);
  EXPECT_EQ(w.g->play.mapflag, 2);
  for (int y = 0; y < 480; ++y) w.expect_row(0, y, m, y / 32, y % 32);

  // Finished: the stored picture is copied unchanged, tcnt stands still.
  const Buffer kept = w.picture();
  for (int k = 0; k < 3; ++k) {
    w.g->gfx.temp[0].fill(0);
    mapscroll(*w.g, 0);
    EXPECT_EQ(w.picture(), kept);
    EXPECT_EQ(w.g->gfx.temp[0], kept);
  }
  EXPECT_EQ(w.g->play.tcnt, 3840);
}

TEST(PlayMap, TileZeroPixelsAreOpaque) {
  MapWorld w;
  for (auto& b : w.g->res.tile) b = 0;  // every tile all zero
  w.g->gfx.temp[1].fill(99);
  mapscroll(*w.g, 0);
  const Buffer pic = w.picture();
  for (size_t i = 0; i < 640 * 480; ++i) ASSERT_EQ(pic[i + 640], 0) << "pixel " << i;  // below the new top row
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(w.at(0, x, y), 0) << x << "," << y;
}

// The scroll as the stage describes it: the kept picture shifted down into
// the back buffer, the new row drawn, the whole copied back.
struct ShiftingMap {
  Buffer pic{}, back{};
  int tcnt = 0, mapflag = 0;
  void step(Game& g, const Map& m) {
    if (mapflag == 0) {
      tcnt = 0;
      for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 20; ++i)
          puttile(g, 32 * i, 32 * j, m[static_cast<size_t>(120 + j)][static_cast<size_t>(i)], pic);
      mapflag = 1;
    }
    if (mapflag == 1) {
      std::memcpy(back.data() + 640, pic.data(), BUF_SIZE - 640);
      for (int i = 0; i < 20; ++i)
        putparttile(g, 32 * i, 0, 31 - tcnt % 32, m[static_cast<size_t>(119 - tcnt / 32)][static_cast<size_t>(i)],
                    back);
      pic = back;
      if (++tcnt > 3839) mapflag = 2;
    }
    if (mapflag == 2) back = pic;
  }
};

// The back buffer, all 512 rows, equals the shifting scroll's at every
// step of two whole stages, the second started at a point where the kept
// picture's rows have turned part of the way round; also the hidden rows
// 480..511 that the first screen leaves alone.
TEST(PlayMap, BackBufferMatchesTheShiftingScrollThroughTwoStages) {
  MapWorld w;
  const Map m = expected_map();
  ShiftingMap ref;
  for (size_t i = 0; i < BUF_SIZE; ++i) ref.pic[i] = w.g->gfx.temp[1][i] = static_cast<uint8_t>(i * 7 / 640);
  for (int stage = 0; stage < 2; ++stage) {
    for (int f = 0; f < 3845; ++f) {
      if (stage == 1 && f == 700) {  // a new game in mid-scroll
        w.g->play.mapflag = 0;
        ref.mapflag = 0;
      }
      mapscroll(*w.g, 0);
      ref.step(*w.g, m);
      ASSERT_EQ(w.g->gfx.temp[0], ref.back) << "stage " << stage << " frame " << f;
      w.g->gfx.temp[0].fill(static_cast<uint8_t>(f));  // the frame's sprites and the clear
      ref.back.fill(static_cast<uint8_t>(f));
    }
    w.g->play.mapflag = 0;
    ref.mapflag = 0;
  }
}

TEST(PlayMap, AMissingTileSetDrawsNothingAndDoesNotCrash) {
  MapWorld w;
  w.g->res.tile.clear();
  mapscroll(*w.g, 0);
  EXPECT_EQ(w.g->play.mapflag, 1);
  EXPECT_EQ(w.g->play.tcnt, 1);
}

TEST(PlayMap, PuttileStopsAtTheLastVisibleRow) {
  MapWorld w;
  Buffer& b = w.g->gfx.temp[2];
  b.fill(0);
  puttile(*w.g, 0, 460, 7, b);
  for (int y = 460; y < 512; ++y)
    EXPECT_EQ(b[static_cast<size_t>(y * 640 + 5)], y <= 479 ? texel(7, y - 460, 5) : 0) << "row " << y;
  putparttile(*w.g, 620, 100, 3, 9, b);
  EXPECT_EQ(b[100 * 640 + 639], texel(9, 3, 19));
  EXPECT_EQ(b[101 * 640 + 0], texel(9, 3, 20)) << "putparttile does not clip columns";
}

}  // namespace
}  // namespace vs
