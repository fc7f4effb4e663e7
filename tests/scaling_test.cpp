// Where the picture goes: the scaling modes on the screens players have,
// and the window size chosen from the usable desktop.
#include <gtest/gtest.h>

#include "platform/scaling.h"

namespace vs {
namespace {

TEST(Scaling, ModesOnCommonScreens) {
  struct Case {
    Scaling mode;
    int w, h;
    Area want;
  };
  const Case cases[] = {
      // 1366x768: whole multiples leave 640x480; sharp fills the height.
      {Scaling::integer, 1366, 768, {363, 144, 640, 480}},
      {Scaling::sharp, 1366, 768, {171, 0, 1024, 768}},
      {Scaling::stretch, 1366, 768, {0, 0, 1366, 768}},
      // 1920x1080: 2x is 1280x960; sharp goes on to 1440x1080.
      {Scaling::integer, 1920, 1080, {320, 60, 1280, 960}},
      {Scaling::sharp, 1920, 1080, {240, 0, 1440, 1080}},
      // A tall window: the width limits.
      {Scaling::sharp, 800, 1200, {0, 300, 800, 600}},
      // Exactly 3x: every mode that keeps the aspect is the same.
      {Scaling::sharp, 1920, 1440, {0, 0, 1920, 1440}},
      {Scaling::integer, 1920, 1440, {0, 0, 1920, 1440}},
      // Smaller than the picture: shrunk, aspect kept, in both modes.
      {Scaling::integer, 320, 240, {0, 0, 320, 240}},
      {Scaling::sharp, 321, 241, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    const Area a = picture_area(c.mode, c.w, c.h);
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h) + " mode " +
                           std::to_string(static_cast<int>(c.mode));
    EXPECT_EQ(a.x, c.want.x) << at;
    EXPECT_EQ(a.y, c.want.y) << at;
    EXPECT_EQ(a.w, c.want.w) << at;
    EXPECT_EQ(a.h, c.want.h) << at;
    if (c.mode != Scaling::stretch) {
      EXPECT_EQ(a.w * 3, a.h * 4) << at << ": not 4:3";
    }
  }
}

TEST(Scaling, WindowFitsTheUsableDesktop) {
  EXPECT_EQ(window_multiple(0, 1920, 1050), 2);  // 1080p with a panel
  EXPECT_EQ(window_multiple(3, 1920, 1050), 2);  // reduced: 1440 rows would not fit
  EXPECT_EQ(window_multiple(1, 1920, 1050), 1);  // smaller is always fine
  EXPECT_EQ(window_multiple(0, 1366, 740), 1);
  EXPECT_EQ(window_multiple(0, 3840, 2100), 4);
  EXPECT_EQ(window_multiple(0, 800, 500), 1);  // even when 1x does not quite fit
}

}  // namespace
}  // namespace vs
