// The art keeps the promises the game's code makes about it: the palette's
// fixed colours, turrets that really face their sixteen directions, a boss
// whose pictures cover its hit boxes, a ship that shows colour 16 through.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/palette.h"
#include "tools/pictures.h"
#include "tools/sprites.h"

namespace {

using vs::pack::Image;

float luma(const vs::pack::Rgb6& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

const vs::pack::Fonts& fonts() {
  static const vs::pack::Fonts f = vs::pack::open_fonts();
  return f;
}

// Fraction of opaque pixels of an image placed centred on (cx, cy) within
// the box (x0, y0)-(x1, y1) in the same coordinates.
float coverage(const Image& img, int cx, int cy, int x0, int y0, int x1, int y1) {
  int in = 0, all = 0;
  for (int y = y0 + 1; y < y1; ++y)
    for (int x = x0 + 1; x < x1; ++x) {
      ++all;
      in += img.get(x - cx + img.w / 2, y - cy + img.h / 2) != 0;
    }
  return static_cast<float>(in) / static_cast<float>(all);
}

}  // namespace

TEST(DataPackArt, PaletteHoldsTheColoursTheCodeUsesByNumber) {
  const auto p = vs::pack::standard_palette();
  EXPECT_EQ(p[0].r + p[0].g + p[0].b, 0);
  EXPECT_EQ(p[15].r + p[15].g + p[15].b, 3 * 63);
  EXPECT_GT(p[14].r, 50);
  EXPECT_GT(p[14].g, 45);
  EXPECT_LT(p[14].b, 25);  // yellow
  EXPECT_GT(p[4].r, 2 * p[4].g);  // the low boss bar is red
  EXPECT_LT(luma(p[8]), 16);      // dark edge
  // The story ramp fades from 16 (brightest) to 31.
  for (int i = 16; i < 31; ++i) EXPECT_GT(luma(p[static_cast<size_t>(i)]), luma(p[static_cast<size_t>(i + 1)])) << i;
  EXPECT_GT(luma(p[16]), 55);
  // The game-over palette keeps each ramp's dark-to-light order.
  const auto g = vs::pack::gameover_palette();
  for (int r : vs::pack::ALL_RAMPS)
    for (int s = 0; s < 15; ++s) EXPECT_LE(luma(g[static_cast<size_t>(r + s)]), luma(g[static_cast<size_t>(r + s + 1)]) + 0.5f) << r + s;
}

TEST(DataPackArt, TurretFacesEachOfItsSixteenDirections) {
  // The game's direction vectors: 0 down, 4 right, 8 up, 12 left.
  static constexpr int ebdx[16] = {0, 4, 7, 9, 10, 9, 7, 4, 0, -4, -7, -9, -10, -9, -7, -4};
  static constexpr int ebdy[16] = {10, 9, 7, 4, 0, -4, -7, -9, -10, -9, -7, -4, 0, 4, 7, 9};
  const Image base = vs::pack::turret(0);
  for (int d = 0; d < 16; ++d) {
    const Image t = vs::pack::turret(d);
    // Where this frame differs from the opposite one is the gun barrels.
    const Image o = vs::pack::turret((d + 8) % 16);
    float sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x)
        if (t.get(x, y) != o.get(x, y)) {
          const float dx = static_cast<float>(x - t.w / 2), dy = static_cast<float>(y - t.h / 2);
          if (dx * ebdx[d] + dy * ebdy[d] > 0) {
            sx += dx;
            sy += dy;
            ++n;
          }
        }
    ASSERT_GT(n, 20) << d;
    const float a = std::atan2(sy, sx), want = std::atan2(static_cast<float>(ebdy[d]), static_cast<float>(ebdx[d]));
    float err = std::fabs(a - want);
    if (err > 3.14159f) err = 6.28318f - err;
    EXPECT_LT(err, 0.25f) << "direction " << d;
  }
}

TEST(DataPackArt, BossPicturesCoverTheirHitBoxes) {
  const auto boss = vs::pack::boss_images();
  const int x = 320, y = 200;
  // Wings drawn at (x -/+ 125, y - 27); boxes 30..220 beside, 30..70 above.
  EXPECT_GT(coverage(boss[1], x - 125, y - 27, x - 220, y - 70, x - 30, y - 30), 0.9f);
  EXPECT_GT(coverage(boss[2], x + 125, y - 27, x + 30, y - 70, x + 220, y - 30), 0.9f);
  EXPECT_GT(coverage(boss[0], x, y, x - 28, y - 60, x + 28, y + 50), 0.9f);
  // Little of the wings reaches beyond their boxes' outer ends.
  EXPECT_LT(coverage(boss[1], x - 125, y - 27, x - 240, y - 70, x - 226, y - 30), 0.05f);
}

TEST(DataPackArt, ShipShowsTheColourBehindItThroughItsCanopy) {
  const Image ship = vs::pack::player_ship();
  // The game fills (x - 10, y - 20)..(x + 10, y + 30) with colour 16 first.
  int holes = 0;
  for (int y = -20; y <= 30; ++y)
    for (int x = -10; x <= 10; ++x) holes += ship.get(ship.w / 2 + x, ship.h / 2 + y) == 0;
  EXPECT_GT(holes, 20);
  EXPECT_LT(holes, 200);
  // Centred: the ink is balanced left and right.
  int left = 0, right = 0;
  for (int y = 0; y < ship.h; ++y)
    for (int x = 0; x < ship.w; ++x)
      if (ship.get(x, y)) (x < ship.w / 2 ? left : right) += (x != ship.w / 2);
  EXPECT_NEAR(left, right, (left + right) / 20);
}

TEST(DataPackArt, ExplosionGrowsThenFades) {
  int prev_bright = 1 << 30;
  for (int k = 1; k < 8; ++k) {
    const Image e = vs::pack::explosion(k, 48, 44);
    int bright = 0;
    for (uint8_t c : e.px) bright += (c >= vs::pack::FIRE + 11 && c < vs::pack::FIRE + 16) || c == vs::pack::C_WHITE;
    EXPECT_LE(bright, prev_bright) << "frame " << k << " is hotter than the one before";
    prev_bright = bright;
  }
}

TEST(DataPackArt, LogoLeavesTheCaptionPlaceCalm) {
  ASSERT_TRUE(fonts().error.empty()) << fonts().error;
  const Image logo = vs::pack::logo_picture(fonts());
  // The caption "솔바람 공작반" in large text at (350, 300): 6 syllables of
  // 32 pixels and a space, 32 rows high. Only dark backdrop colours there.
  const auto p = vs::pack::standard_palette();
  for (int y = 296; y < 336; ++y)
    for (int x = 346; x < 560; ++x) EXPECT_LT(luma(p[logo.get(x, y)]), 28) << x << "," << y;
}
