// Sprite blitters: centring, clipping on every side, transparency and the
// float stepping of the scaled blitter.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures.h"
#include "render/sprites.h"

namespace vs {
namespace {

using Pixel = std::pair<int, int>;  // (x, y)

// A w x h record whose pixel (col, row) holds a value that tells it apart:
// 1 + row * w + col, for sprites of at most 255 pixels.
std::vector<uint8_t> numbered_sprite(int w, int h) {
  auto rec = test::solid_sprite(w, h, 0);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) rec[static_cast<size_t>(4 + r * w + c)] = static_cast<uint8_t>(1 + r * w + c);
  return rec;
}

// Destination pixel -> (source col, source row) for a numbered sprite of width w.
std::map<Pixel, Pixel> sources(const Buffer& b, int w) {
  std::map<Pixel, Pixel> out;
  for (int off = 0; off < BUF_SIZE; ++off) {
    const int v = b[static_cast<size_t>(off)];
    if (v != 0) out[{off % SCREEN_W, off / SCREEN_W}] = {(v - 1) % w, (v - 1) / w};
  }
  return out;
}

// The mapping of an unscaled blit: source (sc0 + dx, sr0 + dy) at (x0 + dx, y0 + dy).
std::map<Pixel, Pixel> block(int x0, int y0, int sc0, int sr0, int cols, int rows) {
  std::map<Pixel, Pixel> out;
  for (int dy = 0; dy < rows; ++dy)
    for (int dx = 0; dx < cols; ++dx) out[{x0 + dx, y0 + dy}] = {sc0 + dx, sr0 + dy};
  return out;
}

class RenderBlitters : public ::testing::Test {
protected:
  void SetUp() override { init(temp); }
  Buffer& buf() { return temp[0]; }
  FrameBuffers temp;
};

TEST_F(RenderBlitters, Putico2CentresAndClips) {
  struct Case {
    std::string name;
    int w, h, x, y;
    std::map<Pixel, Pixel> expect;
  };
  const std::vector<Case> cases = {
      {"top-left corner", 10, 10, 0, 0, block(0, 0, 5, 5, 5, 5)},
      {"bottom-right corner", 10, 10, 639, 479, block(634, 474, 0, 0, 6, 6)},
      {"odd width: column 5 on x", 11, 3, 100, 50, block(95, 49, 0, 0, 11, 3)},
      {"even width: column 5 on x", 10, 3, 100, 50, block(95, 49, 0, 0, 10, 3)},
      {"odd size, bottom-right corner", 11, 11, 639, 479, block(634, 474, 0, 0, 6, 6)},
      {"left edge only", 7, 5, 1, 200, block(0, 198, 2, 0, 5, 5)},
      {"right of the screen", 10, 10, 645, 100, {}},
      {"below the screen", 10, 10, 100, 485, {}},
      {"wholly above row 0", 10, 10, 100, -5, {}},
      {"wholly left of column 0", 10, 10, -5, 100, {}},
      {"far off", 10, 10, -2000000000, 2000000000, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    buf().fill(0);
    const auto rec = numbered_sprite(c.w, c.h);
    putico2(c.x, c.y, rec.data(), buf());
    EXPECT_EQ(sources(buf(), c.w), c.expect);
  }
}

TEST_F(RenderBlitters, TransparentPixelsKeepTheDestination) {
  const auto clear = test::solid_sprite(12, 9, 0);
  buf().fill(33);
  putico2(100, 100, clear.data(), buf());
  putico(100, 100, 2.0f, clear.data(), buf());
  putico(100, 100, 0.7f, clear.data(), buf());
  putgrm(100, 100, clear.data(), buf());
  EXPECT_EQ(test::count_color(buf(), 33), BUF_SIZE);

  // A ring sprite: only the opaque border is stored.
  auto ring = test::solid_sprite(4, 4, 5);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) ring[static_cast<size_t>(4 + r * 4 + c)] = 0;
  putico2(10, 10, ring.data(), buf());
  EXPECT_EQ(test::count_color(buf(), 5), 12);
  EXPECT_EQ(buf()[9 * SCREEN_W + 9], 33);
}

TEST_F(RenderBlitters, PuticoAtRateOneMatchesPutico2) {
  const std::vector<std::pair<int, int>> sizes = {{10, 10}, {11, 7}, {1, 1}, {15, 16}};
  const std::vector<Pixel> spots = {{320, 240}, {0, 0}, {639, 479}, {-3, 200}, {320, -4}, {2, 477}, {637, 1}};
  for (const auto& [w, h] : sizes)
    for (const auto& [x, y] : spots) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(x) + "," + std::to_string(y));
      const auto rec = numbered_sprite(w, h);
      temp[0].fill(0);
      temp[1].fill(0);
      putico2(x, y, rec.data(), temp[0]);
      putico(x, y, 1.0f, rec.data(), temp[1]);
      EXPECT_EQ(sources(temp[1], w), sources(temp[0], w));
    }
}

TEST_F(RenderBlitters, PuticoSamplesSourcePixelsByFloatSteps) {
  struct Case {
    float rate;
    std::vector<int> picked;  // source columns (and rows) in drawing order
  };
  const std::vector<Case> cases = {
      {2.0f, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
      {0.7f, {0, 1, 2, 4, 5, 7, 8}},
      {0.3f, {0, 3, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    buf().fill(0);
    const auto rec = numbered_sprite(10, 10);
    putico(320, 240, c.rate, rec.data(), buf());
    // The image starts at the centre less the scaled half-extent, truncated.
    const int x0 = static_cast<int>(320.0f - 5.0f * c.rate);
    const int y0 = static_cast<int>(240.0f - 5.0f * c.rate);
    const int n = static_cast<int>(c.picked.size());
    std::map<Pixel, Pixel> expect;
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx) expect[{x0 + dx, y0 + dy}] = {c.picked[dx], c.picked[dy]};
    EXPECT_EQ(sources(buf(), 10), expect);
  }
}

TEST_F(RenderBlitters, PuticoClippedAtTheTopLeftSkipsTheHiddenSourcePart) {
  // Doubled 10x10 centred on (0, 0): the image spans -10..9, so the visible
  // part starts at source column and row 5.
  const auto rec = numbered_sprite(10, 10);
  putico(0, 0, 2.0f, rec.data(), buf());
  std::map<Pixel, Pixel> expect;
  for (int dy = 0; dy < 10; ++dy)
    for (int dx = 0; dx < 10; ++dx) expect[{dx, dy}] = {5 + dx / 2, 5 + dy / 2};
  EXPECT_EQ(sources(buf(), 10), expect);
  // At the bottom-right corner the image is cut at column 639 and row 479.
  buf().fill(0);
  putico(639, 479, 2.0f, rec.data(), buf());
  expect.clear();
  for (int dy = 0; dy < 11; ++dy)
    for (int dx = 0; dx < 11; ++dx) expect[{629 + dx, 469 + dy}] = {dx / 2, dy / 2};
  EXPECT_EQ(sources(buf(), 10), expect);
}

TEST_F(RenderBlitters, PuticoClipsByTheScaledHiddenPartInSinglePrecision) {
  // Columns (and, drawn at (x, x), rows) that a 10x10 sprite shows from the
  // left (top) edge on, worked out step by step in single precision: the
  // start is x - len truncated toward zero, and a start left of 0 begins the
  // source at (len - x) * step.
  struct Case {
    float rate;
    int x;
    std::vector<int> picked;
  };
  const std::vector<Case> cases = {
      // len 3.5, start -1.5 -> -1: source from 1.5 * 1.4285715 = 2.14.
      {0.7f, 2, {2, 3, 5, 6, 7, 9}},
      {0.7f, 1, {3, 5, 6, 7, 9}},
      // len 1.5, start -0.5 truncates to 0: not clipped, so no source skipped.
      {0.3f, 1, {0, 3, 6}},
      {0.3f, -1, {8}},
      {2.0f, 3, {3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
      {1.7f, 4, {2, 3, 3, 4, 5, 5, 6, 6, 7, 7, 8, 9, 9}},
  };
  const auto rec = numbered_sprite(10, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate) + " at " + std::to_string(c.x));
    buf().fill(0);
    putico(c.x, c.x, c.rate, rec.data(), buf());
    const int n = static_cast<int>(c.picked.size());
    std::map<Pixel, Pixel> expect;
    for (int dy = 0; dy < n; ++dy)
      for (int dx = 0; dx < n; ++dx) expect[{dx, dy}] = {c.picked[dx], c.picked[dy]};
    EXPECT_EQ(sources(buf(), 10), expect);
  }
}

TEST_F(RenderBlitters, PuticoIgnoresAFactorWithoutMeaning) {
  const auto rec = numbered_sprite(10, 10);
  for (float rate :
       {0.0f, -1.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    putico(320, 240, rate, rec.data(), buf());
    EXPECT_EQ(test::count_color(buf(), 0), BUF_SIZE) << "rate " << rate;
  }
  // Extreme but valid factors stay on screen and inside the record.
  putico(320, 240, 1.0e-30f, rec.data(), buf());
  putico(320, 240, 1.0e30f, rec.data(), buf());
  for (int y = SCREEN_H; y < BUF_ROWS; ++y)
    for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(buf()[static_cast<size_t>(y * SCREEN_W + x)], 0);
}

TEST_F(RenderBlitters, PutgrmClipsRightAndBottom) {
  // 100x50 does not fit the numbered values, so use a solid record.
  const auto big = test::solid_sprite(100, 50, 6);
  putgrm(600, 470, big.data(), buf());
  EXPECT_EQ(test::count_color(buf(), 6), 40 * 10);
  for (int y = 470; y < 480; ++y)
    for (int x = 600; x < 640; ++x) ASSERT_EQ(buf()[static_cast<size_t>(y * SCREEN_W + x)], 6);

  buf().fill(0);
  const auto rec = numbered_sprite(10, 10);
  putgrm(50, 60, rec.data(), buf());
  EXPECT_EQ(sources(buf(), 10), block(50, 60, 0, 0, 10, 10));
}

TEST_F(RenderBlitters, PutgrmDropsPixelsAtNegativeCoordinates) {
  // Not wrapped onto the right edge of the row above, nor stored before the buffer.
  const auto rec = numbered_sprite(10, 10);
  putgrm(-4, -3, rec.data(), buf());
  EXPECT_EQ(sources(buf(), 10), block(0, 0, 4, 3, 6, 7));
  buf().fill(0);
  putgrm(-10, 5, rec.data(), buf());
  putgrm(5, -10, rec.data(), buf());
  EXPECT_EQ(test::count_color(buf(), 0), BUF_SIZE);
}

// The measurement probe sees each blit's whole rectangle, clipped or not,
// from the three blitters the game draws with, and nothing once unset.
std::vector<std::array<long long, 4>>& probed() {
  static std::vector<std::array<long long, 4>> seen;
  return seen;
}

TEST_F(RenderBlitters, TheProbeReportsEveryBlitsRectangle) {
  const auto rec = test::solid_sprite(10, 6, 3);
  probed().clear();
  set_blit_probe([](long long x, long long y, long long w, long long h) { probed().push_back({x, y, w, h}); });
  putico2(100, 50, rec.data(), buf());
  putico(100, 50, 2.0f, rec.data(), buf());
  putico(100, 50, 0.0f, rec.data(), buf());  // no meaning: nothing drawn, nothing reported
  putgrm(-4, 470, rec.data(), buf());        // mostly off screen: reported whole
  set_blit_probe(nullptr);
  putico2(100, 50, rec.data(), buf());
  const std::vector<std::array<long long, 4>> want = {{95, 47, 10, 6}, {90, 44, 20, 12}, {-4, 470, 10, 6}};
  EXPECT_EQ(probed(), want);
}

}  // namespace
}  // namespace vs
