// The ship, its box, flame and pods, the support ships and the spare-ship
// icons; the box near the buffer's edges.
#include <gtest/gtest.h>

#include "fixtures.h"
#include "game/ship.h"

namespace vs {
namespace {

constexpr uint8_t BOX = 16;

uint8_t px(const Game& g, int x, int y) { return g.gfx.temp[0][static_cast<size_t>(y * 640 + x)]; }
uint8_t color_of(int grim) { return static_cast<uint8_t>(1 + grim % 255); }

std::unique_ptr<Game> ship_at(int x, int y) {
  auto g = test::make_game();
  g->play.ms.x = x;
  g->play.ms.y = y;
  return g;
}

// Rows of column x that hold the box colour.
std::pair<int, int> box_rows(const Game& g, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < 512; ++y)
    if (px(g, x, y) == BOX) {
      if (first < 0) first = y;
      last = y;
    }
  return {first, last};
}

TEST(PlayShip, ShipOverItsBoxWithFlameAndPods) {
  auto g = ship_at(320, 300);
  showmyship(*g, 9);  // flame frame 9 + 9 % 7
  EXPECT_EQ(box_rows(*g, 310), std::make_pair(280, 330));
  EXPECT_EQ(box_rows(*g, 330), std::make_pair(280, 330));
  EXPECT_EQ(box_rows(*g, 309), std::make_pair(-1, -1));
  EXPECT_EQ(box_rows(*g, 331), std::make_pair(-1, -1));
  EXPECT_EQ(px(*g, 320, 300), color_of(8));
  EXPECT_EQ(px(*g, 320, 347), color_of(9 + 2));
  EXPECT_EQ(px(*g, 302, 300), 0);  // no pods without missiles

  for (int misnum : {1, 4}) {  // one pair whatever the number
    auto h = ship_at(320, 300);
    h->play.misnum = misnum;
    showmyship(*h, 0);
    EXPECT_EQ(px(*h, 302, 300), color_of(147));
    EXPECT_EQ(px(*h, 338, 300), color_of(147));
    EXPECT_EQ(px(*h, 286, 300), 0);
  }
}

TEST(PlayShip, FlameWrapsAfterSevenFrames) {
  for (int rt2 : {6, 7, 13, 14}) {
    auto g = ship_at(320, 300);
    showmyship(*g, rt2);
    EXPECT_EQ(px(*g, 320, 347), color_of(9 + rt2 % 7)) << rt2;
  }
}

// The box keeps only its rows inside the buffer and its columns on screen.
TEST(PlayShip, BoxAtTheEdgesOfTheBuffer) {
  struct Case {
    int x, y, col, first, last;
  };
  const Case cases[] = {
      {320, 0, 310, 0, 30},       // top edge: the 20 rows above are left out
      {320, -12, 310, 0, 18},     // reachable with mixed keyboard and joystick steps
      {320, 492, 310, 472, 511},  // into the margin rows, cut at the buffer's end
      {320, 480, 310, 460, 510},
  };
  for (const Case& c : cases) {
    auto g = ship_at(c.x, c.y);
    showmyship(*g, 0);
    EXPECT_EQ(box_rows(*g, c.col), std::make_pair(c.first, c.last)) << c.x << "," << c.y;
  }

  auto g = ship_at(640, 300);  // joystick reach: columns clamp at 639, no wrap
  showmyship(*g, 0);
  EXPECT_EQ(box_rows(*g, 639), std::make_pair(280, 330));
  EXPECT_EQ(box_rows(*g, 630), std::make_pair(280, 330));
  EXPECT_EQ(box_rows(*g, 0), std::make_pair(-1, -1));
}

TEST(PlayShip, SpareShipIcons) {
  auto g = test::make_game();
  // A larger ship sprite, so that its 0.3 scale still covers the centre.
  auto big = test::solid_sprite(40, 40, 77);
  g->res.grim[8] = big.data();
  g->play.myshipnum = 3;
  showmsnum(*g);
  for (int x : {30, 62, 94}) EXPECT_EQ(px(*g, x, 60), 77) << x;
  EXPECT_EQ(px(*g, 126, 60), 0);

  auto h = test::make_game();
  h->play.myshipnum = 0;
  showmsnum(*h);
  EXPECT_EQ(test::count_color(h->gfx.temp[0], color_of(8)), 0);
}

TEST(PlayShip, OnlyLiveSupportShipsAreDrawn) {
  auto g = test::make_game();
  Play& p = g->play;
  p.sbnum = 2;
  p.sbs[0] = {100, 200};
  p.sbs[1] = {150, 200};
  p.sbs[2] = {200, 200};
  p.sbs[3] = {250, 200};
  showsbship(*g);
  EXPECT_EQ(px(*g, 100, 200), color_of(120));
  EXPECT_EQ(px(*g, 150, 200), color_of(120));
  EXPECT_EQ(px(*g, 200, 200), 0);
  EXPECT_EQ(px(*g, 250, 200), 0);
}

}  // namespace
}  // namespace vs
