// The art keeps the promises the game's code makes about it: the palette's
// fixed colours, turrets that really face their sixteen directions, a boss
// whose pictures cover its hit boxes, a ship that shows colour 16 through
// its canopy only, a cursor the quit prompt's caption shows through, menu
// lines of one height, hull tiles that join without seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/palette.h"
#include "tools/pictures.h"
#include "tools/sprite_sizes.h"
#include "tools/sprites.h"
#include "tools/tiles.h"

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
  EXPECT_LT(p[14].b, 25);         // yellow
  EXPECT_GT(p[4].r, 2 * p[4].g);  // the low boss bar is red
  EXPECT_LT(luma(p[8]), 16);      // dark edge
  EXPECT_LT(luma(p[1]), 8);       // the score caption's core: a near-black navy
  EXPECT_GT(p[1].b, p[1].r);
  // The story ramp fades from 16 (brightest) to 31.
  for (int i = 16; i < 31; ++i) EXPECT_GT(luma(p[static_cast<size_t>(i)]), luma(p[static_cast<size_t>(i + 1)])) << i;
  EXPECT_GT(luma(p[16]), 55);
  // The game-over palette keeps each ramp's dark-to-light order.
  const auto g = vs::pack::gameover_palette();
  for (int r : vs::pack::ALL_RAMPS)
    for (int s = 0; s < 15; ++s)
      EXPECT_LE(luma(g[static_cast<size_t>(r + s)]), luma(g[static_cast<size_t>(r + s + 1)]) + 0.5f) << r + s;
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
  // Only through the canopy on the centre line: a hole out at the edge of
  // the box shows as a stray patch of light beside the nose.
  for (int y = -20; y <= 30; ++y)
    for (int x = -10; x <= 10; ++x)
      if (ship.get(ship.w / 2 + x, ship.h / 2 + y) == 0) {
        EXPECT_LE(std::abs(x), 4) << "hole at " << x << "," << y;
      }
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

TEST(DataPackArt, ExplosionFillsItsFramesAndEndsInSmoke) {
  // The size tables allow at most 58x44: the flash, a star with rays to
  // the corners, covers nearly half of its frame, the fireball most of
  // its; the last two frames are mostly dark smoke.
  struct Case {
    int k, w, h;
    float min_cover, min_smoke;
  };
  for (const Case c : {Case{0, 58, 44, 0.45f, 0}, Case{1, 45, 44, 0.7f, 0}, Case{2, 48, 38, 0.7f, 0},
                       Case{6, 23, 21, 0, 0.4f}, Case{7, 19, 15, 0, 0.5f}}) {
    const Image e = vs::pack::explosion(c.k, c.w, c.h);
    int cover = 0, smoke = 0;
    for (uint8_t v : e.px) {
      cover += v != 0;
      smoke += v >= vs::pack::SAND && v < vs::pack::SAND + 16;
    }
    EXPECT_GE(cover, c.min_cover * static_cast<float>(c.w * c.h)) << "frame " << c.k;
    EXPECT_GE(smoke, c.min_smoke * static_cast<float>(cover)) << "frame " << c.k;
  }
}

TEST(DataPackArt, PlatingIsDark) {
  // Mean luminance of the hull plating at most 50 of 255: the sprites
  // over it must stand apart (the contrast script measures every pair).
  const auto tiles = vs::pack::make_tiles();
  const auto pal = vs::pack::standard_palette();
  float sum = 0;
  for (uint8_t c : tiles[15].px) sum += luma(pal[c]);
  EXPECT_LE(sum / 1024 * 255 / 63, 50.0f);
}

// Open space fills whole screens with tile 0, so its 32-pixel repeat shows
// as soon as anything in it stands out: a wash of cloud (a motif), a star
// far brighter than the others (a grid of bright points), a clump or a
// gap. The backdrop is one shade under a few dozen points at most.
TEST(DataPackArt, OpenSpaceHasNothingForItsRepeatToShow) {
  const auto tiles = vs::pack::make_tiles();
  const auto pal = vs::pack::standard_palette();
  const Image& sky = tiles[0];
  const uint8_t backdrop = sky.px[0];
  const float dark = luma(pal[backdrop]);
  std::vector<float> stars;
  for (const uint8_t c : sky.px)
    if (c != backdrop) stars.push_back(luma(pal[c]) - dark);
  ASSERT_GE(stars.size(), 6u) << "a starless backdrop";
  EXPECT_LE(stars.size(), 40u) << "a wash, not stars";
  std::sort(stars.begin(), stars.end());
  EXPECT_LE(stars.back(), 3.0f * stars[stars.size() / 2]) << "one star leads its copies into a grid";

  // Every wrapped 15x15 window, a good part of a screen's glance, holds
  // some light and at most 2.5 times the tile's mean.
  const auto light = [&](int x, int y) { return luma(pal[sky.get((x + 32) % 32, (y + 32) % 32)]) - dark; };
  float total = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) total += light(x, y);
  const float mean = total / 1024;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float sum = 0;
      for (int j = -7; j <= 7; ++j)
        for (int i = -7; i <= 7; ++i) sum += light(x + i, y + j);
      EXPECT_GT(sum, 0.0f) << "a gap at " << x << "," << y;
      EXPECT_LE(sum / 225, 2.5f * mean) << "a clump at " << x << "," << y;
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

TEST(DataPackArt, CursorTwinklesInOneShapeBelowTheCaptions) {
  // The quit prompt draws the cursor at 0.7 over the chosen button, 10 rows
  // below its centre: rows of the frame above 25 would land on the
  // caption (at most 8 rows below the button's centre). And the cursor is
  // one still shape: what frame 0 covers, every frame covers, and a frame
  // adds no more than its sparkle.
  const Image first = vs::pack::cursor_frame(0);
  for (int k = 0; k < 8; ++k) {
    const Image c = vs::pack::cursor_frame(k);
    int added = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        if (c.get(x, y)) {
          EXPECT_GE(y, 25) << "frame " << k << " covers the caption at " << x << "," << y;
        }
        if (first.get(x, y)) {
          EXPECT_NE(c.get(x, y), 0) << "frame " << k << " loses " << x << "," << y;
        }
        if (c.get(x, y) && !first.get(x, y)) ++added;
      }
    EXPECT_LE(added, 16) << "frame " << k;
  }
}

// The opaque rows of a picture (of its columns below `cols`): its height as
// the player sees it.
int ink_rows(const Image& img, int cols = 1 << 20) {
  int first = img.h, last = -1;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < std::min(img.w, cols); ++x)
      if (img.get(x, y)) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  return last - first + 1;
}

TEST(DataPackArt, MenuLinesAndLabelsAreAllOneHeight) {
  ASSERT_TRUE(fonts().error.empty()) << fonts().error;
  // Some records are taller than the rest (the high-score line, the
  // joystick labels); on screen every line and label is the same height.
  const int line = ink_rows(vs::pack::frontend_picture(0, fonts()));
  for (int i : {1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21})
    EXPECT_EQ(ink_rows(vs::pack::frontend_picture(i, fonts())), line) << "pics " << i;
  // Labels start with a lamp as high as the label's line.
  const int lamp = ink_rows(vs::pack::frontend_picture(32, fonts()), 24);
  for (int i : {26, 27, 28, 29, 34, 35, 36, 37})
    EXPECT_EQ(ink_rows(vs::pack::frontend_picture(i, fonts()), 24), lamp) << "pics " << i;
}

TEST(DataPackArt, StageTilesJoinWhereTheMapPutsThemSideBySide) {
  // Hull tiles all carry the same plating, with a panel seam at every tile
  // edge. Where two of them meet, the step in brightness across the edge
  // must be no larger than where the plain plating meets itself: a larger
  // one is a seam the player sees scroll past.
  const auto tiles = vs::pack::make_tiles();
  const auto pal = vs::pack::standard_palette();
  const auto lum = [&](int n, int x, int y) { return luma(pal[tiles[static_cast<size_t>(n)].get(x, y)]); };
  const auto across = [&](int a, int b) {  // a left of b
    float d = 0;
    for (int y = 0; y < 32; ++y) d += std::fabs(lum(a, 31, y) - lum(b, 0, y));
    return d / 32;
  };
  // The deck's side rims (55, 57) end on the hull's lower edge (16, 17):
  // there the rim stops by design, so only the plating beside it counts.
  const auto rim_ends = [](int a, int b) { return (a == 55 || a == 57) && (b == 16 || b == 17); };
  const auto down = [&](int a, int b) {  // a above b
    float d = 0;
    int n = 0;
    for (int x = 0; x < 32; ++x) {
      if (rim_ends(a, b) && std::abs(x - 16) < 8) continue;
      d += std::fabs(lum(a, x, 31) - lum(b, x, 0));
      ++n;
    }
    return d / static_cast<float>(n);
  };
  const auto hull = [](int n) {
    for (int h : {15, 16, 17, 35, 36, 37, 55, 57, 75, 76, 77})
      if (n == h) return true;
    return false;
  };
  const float plain_across = across(15, 15), plain_down = down(15, 15);
  const auto map = vs::pack::stage_map();
  for (size_t r = 0; r < map.size(); ++r)
    for (size_t c = 0; c < map[r].size(); ++c) {
      const int t = map[r][c];
      if (!hull(t)) continue;
      if (c + 1 < map[r].size() && hull(map[r][c + 1])) {
        EXPECT_LE(across(t, map[r][c + 1]), plain_across * 1.1f) << t << " left of " << map[r][c + 1];
      }
      if (r + 1 < map.size() && hull(map[r + 1][c])) {
        EXPECT_LE(down(t, map[r + 1][c]), plain_down * 1.1f) << t << " above " << map[r + 1][c];
      }
    }
}
