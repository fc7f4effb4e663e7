// Frame buffers and primitives: clipping of the lines, the rectangle family,
// the panel's colours and the slanted line with its float rate.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "render/buffers.h"

namespace vs {
namespace {

using Pixel = std::pair<int, int>;  // (x, y)

// Every pixel of colour c in the buffer, as (x, y).
std::set<Pixel> painted(const Buffer& b, uint8_t c = 9) {
  std::set<Pixel> out;
  for (int off = 0; off < BUF_SIZE; ++off)
    if (b[static_cast<size_t>(off)] == c) out.insert({off % SCREEN_W, off / SCREEN_W});
  return out;
}

std::set<Pixel> rect(int x0, int x1, int y0, int y1) {
  std::set<Pixel> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.insert({x, y});
  return out;
}

class RenderPrimitives : public ::testing::Test {
protected:
  void SetUp() override { init(temp); }
  Buffer& buf() { return temp[0]; }
  FrameBuffers temp;
};

TEST_F(RenderPrimitives, InitGivesTenZeroBuffersAndInitfreeReleasesThem) {
  ASSERT_TRUE(temp.allocated());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(test::count_color(temp[i], 0), BUF_SIZE) << "buffer " << i;
  // Ten distinct buffers, not one shared.
  temp[3][100] = 1;
  EXPECT_EQ(temp[4][100], 0);
  initfree(temp);
  EXPECT_FALSE(temp.allocated());
}

struct ClipCase {
  std::string name;
  std::function<void(Buffer&)> draw;
  std::set<Pixel> expect;
};

TEST_F(RenderPrimitives, LinesAndFillsClipAsSpecified) {
  const std::vector<ClipCase> cases = {
      {"hline left part off", [](Buffer& b) { hline(-20, 20, 30, 9, b); }, rect(0, 20, 30, 30)},
      {"hline wholly right", [](Buffer& b) { hline(700, 800, 30, 9, b); }, {}},
      {"hline wholly left", [](Buffer& b) { hline(-30, -10, 30, 9, b); }, {}},
      {"hline reversed", [](Buffer& b) { hline(20, 10, 30, 9, b); }, rect(10, 20, 30, 30)},
      {"hline both ends off", [](Buffer& b) { hline(-5, 900, 2, 9, b); }, rect(0, 639, 2, 2)},
      {"hline in the margin", [](Buffer& b) { hline(0, 3, 511, 9, b); }, rect(0, 3, 511, 511)},
      {"hline above the buffer", [](Buffer& b) { hline(0, 639, -1, 9, b); }, {}},
      {"hline below the buffer", [](Buffer& b) { hline(0, 639, 512, 9, b); }, {}},
      {"vline top part off", [](Buffer& b) { vline(40, -5, 3, 9, b); }, rect(40, 40, 0, 3)},
      {"vline bottom part off", [](Buffer& b) { vline(40, 470, 600, 9, b); }, rect(40, 40, 470, 479)},
      {"vline reversed", [](Buffer& b) { vline(40, 10, 5, 9, b); }, rect(40, 40, 5, 10)},
      {"nemofill upside down", [](Buffer& b) { nemofill(0, 5, 639, 4, 9, b); }, {}},
      {"nemofill left part off", [](Buffer& b) { nemofill(-10, 0, 10, 0, 9, b); }, rect(0, 10, 0, 0)},
      // The ship's box at the top edge starts above row 0: those rows are left out.
      {"nemofill above row 0", [](Buffer& b) { nemofill(300, -20, 310, 4, 9, b); }, rect(300, 310, 0, 4)},
      // nemofill clips no rows: the margin below row 479 is filled too.
      {"nemofill into the margin", [](Buffer& b) { nemofill(0, 478, 1, 600, 9, b); }, rect(0, 1, 478, 511)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    buf().fill(0);
    c.draw(buf());
    EXPECT_EQ(painted(buf()), c.expect);
  }
}

TEST_F(RenderPrimitives, VlineColumnIsNotClippedButStoresStayInTheBuffer) {
  // Column 700 of row 0 is column 60 of row 1, as the plain pixel store has it.
  vline(700, 0, 0, 9, buf());
  EXPECT_EQ(painted(buf()), (std::set<Pixel>{{60, 1}}));
  buf().fill(0);
  // Column -1 of row 0 lies before the buffer and is dropped.
  vline(-1, 0, 2, 9, buf());
  EXPECT_EQ(painted(buf()), (std::set<Pixel>{{639, 0}, {639, 1}}));
}

TEST_F(RenderPrimitives, NemoDrawsExactlyTheBorder) {
  nemo(10, 10, 20, 20, 9, buf());
  std::set<Pixel> border = rect(10, 20, 10, 20);
  for (const Pixel& p : rect(11, 19, 11, 19)) border.erase(p);
  EXPECT_EQ(border.size(), 40u);
  EXPECT_EQ(painted(buf()), border);
}

TEST_F(RenderPrimitives, TnemoGrowsInwardByItsThickness) {
  for (int t : {0, -2}) {
    buf().fill(0);
    tnemo(10, 10, 29, 29, t, 9, buf());
    EXPECT_TRUE(painted(buf()).empty()) << "t = " << t;
  }
  buf().fill(0);
  tnemo(10, 10, 29, 29, 3, 9, buf());
  std::set<Pixel> frame = rect(10, 29, 10, 29);
  for (const Pixel& p : rect(13, 26, 13, 26)) frame.erase(p);
  EXPECT_EQ(painted(buf()), frame);
}

// The colour a panel dan(100, 100, 50, 20, 7, op) gives pixel (x, y), read
// off the panel's drawing steps: outer and inner frame, light edges first.
int panel_colour(int x, int y, int light, int dark) {
  const int sx = 100, sy = 100, R = 150, B = 120;
  if (x < sx || x > R || y < sy || y > B) return 0;
  if (y == sy || x == sx) return light;
  if (y == B || x == R) return dark;
  if (y == sy + 1 || x == sx + 1) return light;
  if (y == B - 1 || x == R - 1) return dark;
  return 7;
}

TEST_F(RenderPrimitives, DanRaisedAndPressedFrames) {
  struct Case {
    int op, light, dark;
  };
  for (const Case c : {Case{1, 15, 8}, Case{0, 8, 15}, Case{0x10001, 15, 8}, Case{2, 8, 15}}) {
    SCOPED_TRACE("op " + std::to_string(c.op));
    buf().fill(0);
    dan(100, 100, 50, 20, 7, c.op, buf());
    for (int y = 95; y <= 125; ++y)
      for (int x = 95; x <= 155; ++x)
        ASSERT_EQ(buf()[static_cast<size_t>(y * SCREEN_W + x)], panel_colour(x, y, c.light, c.dark))
            << "at (" << x << ", " << y << ")";
    EXPECT_EQ(painted(buf(), 7), rect(102, 148, 102, 118));
  }
}

TEST_F(RenderPrimitives, SunSlantedRuns) {
  struct Case {
    std::string name;
    int sx, sy, ex, ey;
    std::set<Pixel> expect;
  };
  // rate 2.0: three pixels a row, the last one past the end point; the same
  // whichever end the line is given from.
  // clang-format off
  const std::set<Pixel> rate2 = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 2}, {6, 2},
                                 {6, 3}, {7, 3}, {8, 3}, {8, 4}, {9, 4}, {10, 4}};
  const std::vector<Case> cases = {
      {"rate 2", 0, 0, 9, 4, rate2},
      {"rate 2, given bottom up", 9, 4, 0, 0, rate2},
      // rate 0.3f: one pixel a row.
      {"rate 0.3", 0, 0, 2, 9,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}}},
      // Going left the overshoot lands at x = -1, which is column 639 of the row above.
      {"rate 2 leftward", 9, 0, 0, 4,
       {{9, 0}, {8, 0}, {7, 0}, {7, 1}, {6, 1}, {5, 1}, {5, 2}, {4, 2}, {3, 2},
        {3, 3}, {2, 3}, {1, 3}, {1, 4}, {0, 4}, {639, 3}}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    buf().fill(0);
    sun(c.sx, c.sy, c.ex, c.ey, 9, buf());
    EXPECT_EQ(painted(buf()), c.expect);
  }
}

TEST_F(RenderPrimitives, SunStraightLinesAreHlineAndVline) {
  Buffer& expect = temp[1];
  sun(5, 7, 100, 7, 9, buf());
  hline(5, 100, 7, 9, expect);
  EXPECT_EQ(buf(), expect);
  buf().fill(0);
  expect.fill(0);
  sun(5, 100, 5, 7, 9, buf());
  vline(5, 7, 100, 9, expect);
  EXPECT_EQ(buf(), expect);
}

TEST_F(RenderPrimitives, SlantedLinesFarOutsideStayInTheBuffer) {
  // Only the guard in the pixel store limits these; nothing may land outside.
  sun(-5000, -3000, 5000, 3000, 9, buf());
  sun(5000, -3000, -5000, 3000, 9, buf());
  tri(-100, -100, 800, 300, 200, 900, 9, buf());
  EXPECT_GT(test::count_color(buf(), 9), 0);
  EXPECT_EQ(test::count_color(temp[1], 0), BUF_SIZE);
}

TEST_F(RenderPrimitives, TriDrawsItsThreeSides) {
  tri(10, 10, 30, 10, 10, 30, 9, buf());
  Buffer& expect = temp[1];
  sun(10, 10, 30, 10, 9, expect);
  sun(30, 10, 10, 30, 9, expect);
  sun(10, 30, 10, 10, 9, expect);
  EXPECT_EQ(buf(), expect);
}

TEST(RenderPrimitiveHelpers, OrImgAndSwaps) {
  const uint8_t src[4] = {0x01, 0x80, 0x00, 0xFF};
  uint8_t dst[5] = {0x10, 0x01, 0x22, 0x00, 0x77};
  or_img(src, dst, 4);
  EXPECT_EQ(std::vector<uint8_t>(dst, dst + 5), (std::vector<uint8_t>{0x11, 0x81, 0x22, 0xFF, 0x77}));
  int a = 1, b = 2;
  iswap(&a, &b);
  EXPECT_EQ(std::make_pair(a, b), std::make_pair(2, 1));
  float f = 1.5f, g = -2.0f;
  fswap(&f, &g);
  EXPECT_EQ(std::make_pair(f, g), std::make_pair(-2.0f, 1.5f));
}

TEST(RenderPixelStore, KeepsOnlyTheLowByteAndDropsStoresOutsideTheBuffer) {
  auto b = std::make_unique<Buffer>();
  b->fill(0);
  pp(3, 2, 0x1FF, *b);
  EXPECT_EQ((*b)[2 * SCREEN_W + 3], 0xFF);
  pp(0, -1, 5, *b);
  pp(0, BUF_ROWS, 5, *b);
  pp(-1, 0, 5, *b);
  pp(SCREEN_W, BUF_ROWS - 1, 5, *b);
  EXPECT_EQ(test::count_color(*b, 5), 0);
}

}  // namespace
}  // namespace vs
