// The window's notices: the line drawn in the character set on its band,
// how long it shows, a pause's notice over a timed one, and the blend into
// the output at whole-pixel scales, clipped to it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/notices.h"
#include "render/text.h"

namespace vs {
namespace {

using namespace std::chrono_literals;
const Notices::Clock::time_point T0{};

// The font pixel of character `c` at (col, row), from the ROM set.
bool glyph_bit(char c, int col, int row) { return rom_font_8x8[c * 8 + row] & (0x80 >> col); }

TEST(Notices, DrawsTheLineInTheCharacterSetOnItsBand) {
  Notices n;
  n.set_font(rom_font_8x8);
  n.say("Hi!", T0);
  ASSERT_TRUE(n.showing(T0));
  ASSERT_EQ(n.width(), 3 * 8 + 2 * Notices::PAD);
  const uint32_t band = n.image()[0];
  EXPECT_EQ(band >> 24, 0xC0u) << "the band lets the picture through a little";
  for (int c = 0; c < 3; ++c)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const uint32_t px = n.image()[(Notices::PAD + row) * Notices::MAX_W + Notices::PAD + c * 8 + col];
        EXPECT_EQ(px != band, glyph_bit("Hi!"[c], col, row)) << "char " << c << " at " << col << "," << row;
      }
}

TEST(Notices, ShowForAFewSecondsAndAPauseStaysOverThem) {
  Notices n;
  n.set_font(rom_font_8x8);
  EXPECT_FALSE(n.showing(T0)) << "nothing said yet";
  n.say("Full screen on", T0);
  EXPECT_TRUE(n.showing(T0 + Notices::SHOWN - 1ms));
  EXPECT_FALSE(n.showing(T0 + Notices::SHOWN));
  n.say("Screenshot saved: a.png", T0);
  const uint64_t timed = n.serial();
  n.hold("Paused");
  EXPECT_NE(n.serial(), timed);
  EXPECT_EQ(n.width(), 6 * 8 + 2 * Notices::PAD);
  EXPECT_TRUE(n.showing(T0 + 1h)) << "a pause's notice stays while paused";
  n.release();
  EXPECT_EQ(n.width(), 23 * 8 + 2 * Notices::PAD) << "the timed one is back";
  EXPECT_TRUE(n.showing(T0 + 1s));
  EXPECT_FALSE(n.showing(T0 + 1h));
}

TEST(Notices, LongLinesAreCutAndWithoutAFontNothingShows) {
  Notices n;
  n.say(std::string(200, 'x'), T0);
  EXPECT_FALSE(n.showing(T0));
  n.set_font(rom_font_8x8);
  n.say(std::string(200, 'x'), T0);
  EXPECT_EQ(n.width(), Notices::MAX_W);
  n.say("\xc3\xa9t\xc3\xa9", T0);  // bytes outside the set draw as blanks, never outside the image
  EXPECT_TRUE(n.showing(T0));
}

TEST(Notices, ScaleReadsAtEverySize) {
  const struct {
    int w, h, scale;
  } cases[] = {{640, 480, 2}, {320, 240, 2}, {1280, 960, 4}, {1440, 1080, 4}, {2560, 1920, 8}};
  for (const auto& c : cases) EXPECT_EQ(notice_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
  EXPECT_EQ(notice_scale(640, 480, 400), 1) << "a long line at 2x would run off a 640-pixel picture";
  EXPECT_EQ(notice_scale(1920, 1440, 400), 4);
  const NoticePlace p = notice_place(100, 2, 10, 20, 640, 480);
  EXPECT_EQ(p.x, 10 + (640 - 200) / 2);
  EXPECT_EQ(p.y, 20 + 480 - (Notices::H + 4) * 2);
}

TEST(Notices, BlendScalesByWholePixelsAndClipsToTheTarget) {
  Notices n;
  n.set_font(rom_font_8x8);
  n.say("A", T0);
  const int w = 40, h = 30, pitch = 48;
  std::vector<uint32_t> dst(static_cast<size_t>(pitch * h), 0x00204060);
  // Placed so that it runs off the right and the bottom edges.
  blend_notice(n, 3, 20, 10, dst.data(), pitch, w, h);
  const auto at = [&](int x, int y) { return dst[static_cast<size_t>(y * pitch + x)]; };
  EXPECT_EQ(at(19, 10), 0x00204060u) << "left of the notice";
  EXPECT_EQ(at(20, 9), 0x00204060u) << "above the notice";
  EXPECT_NE(at(20, 10), 0x00204060u) << "the band";
  EXPECT_EQ(at(20, 10), at(22, 12)) << "one font pixel is 3x3 output pixels";
  for (int y = 0; y < h; ++y)
    for (int x = w; x < pitch; ++x) ASSERT_EQ(at(x, y), 0x00204060u) << "past the target's width at " << x;
  // The 'A' at font pixel (PAD + col, PAD + row) is ink, pale on the dark band.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      const int x = 20 + 3 * (Notices::PAD + col), y = 10 + 3 * (Notices::PAD + row);
      if (x >= w || y >= h) continue;
      EXPECT_EQ((at(x, y) & 0xFF) > 0x80, glyph_bit('A', col, row)) << col << "," << row;
    }
}

}  // namespace
}  // namespace vs
