// Our PCX writer read back by the game's own PCX and palette readers.
#include <gtest/gtest.h>

#include <memory>

#include "render/pcx.h"
#include "tools/palette.h"
#include "tools/pcx_writer.h"

namespace {

vs::pack::Image pattern() {
  vs::pack::Image img(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      int c = (x / 7 + y * 3) & 0xff;  // every value, 0xC0 and up included
      if (y % 5 == 0) c = 0xC5;        // a whole row of one high value: runs of 63 and a rest
      if (y % 7 == 0 && x > 600) c = 0;
      img.set(x, y, c);
    }
  return img;
}

}  // namespace

TEST(PcxWriter, TheGameReadsBackEveryPixelAndThePalette) {
  const vs::pack::Image img = pattern();
  const vs::pack::Palette pal = vs::pack::standard_palette();
  const auto file = vs::pack::pcx_file(img, pal);
  auto buf = std::make_unique<vs::Buffer>();
  buf->fill(0x77);
  vs::readpcx(file, *buf);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ((*buf)[static_cast<size_t>(y * 640 + x)], img.get(x, y)) << x << "," << y;
  // The margin rows below the picture are left alone.
  EXPECT_EQ((*buf)[static_cast<size_t>(480 * 640)], 0x77);
  uint8_t got[768];
  vs::readpal(file, got);
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(got[i * 3], pal[i].r) << i;
    EXPECT_EQ(got[i * 3 + 1], pal[i].g) << i;
    EXPECT_EQ(got[i * 3 + 2], pal[i].b) << i;
  }
  EXPECT_EQ(file[file.size() - 769], 12) << "palette marker";
}

TEST(PcxWriter, RunsStayInsideTheirLine) {
  struct Case {
    std::vector<uint8_t> line;
    std::vector<uint8_t> want;
  };
  const std::vector<Case> cases = {
      {{7, 7, 7}, {0xC3, 7}},
      {{0xC1}, {0xC1, 0xC1}},  // a high value alone still needs a run
      {{0xBF, 1}, {0xBF, 1}},
      {std::vector<uint8_t>(64, 32), {0xFF, 32, 32}},  // 63 + a literal
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    vs::pack::pcx_encode_line(c.line.data(), static_cast<int>(c.line.size()), out);
    EXPECT_EQ(out, c.want);
  }
}
