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

// The default window is the largest that fits the usable desktop less the
// room kept for the frame (16 x 56), in the scaling mode; --scale N is
// reduced to what fits.
TEST(Scaling, WindowFitsTheUsableDesktop) {
  struct Case {
    Scaling mode;
    int asked, usable_w, usable_h;
    int w, h;
  };
  const Case cases[] = {
      {Scaling::sharp, 0, 1366, 768, 948, 711},  // no whole multiple above 1x fits: still larger
      {Scaling::sharp, 0, 1280, 800, 992, 744},
      {Scaling::sharp, 0, 1600, 900, 1124, 843},
      {Scaling::sharp, 0, 1920, 1080, 1364, 1023},
      {Scaling::stretch, 0, 1920, 1050, 1324, 993},  // 1080p with a panel
      {Scaling::integer, 0, 1920, 1050, 1280, 960},
      {Scaling::integer, 0, 1366, 768, 640, 480},
      {Scaling::integer, 0, 3840, 2100, 2560, 1920},
      {Scaling::sharp, 3, 1920, 1050, 1280, 960},  // reduced: 1440 rows would not fit
      {Scaling::sharp, 1, 1920, 1050, 640, 480},   // smaller is always fine
      {Scaling::sharp, 0, 800, 500, 640, 480},     // even when 1x does not quite fit
      {Scaling::integer, 0, 800, 500, 640, 480},
  };
  for (const Case& c : cases) {
    const Area a = window_size(c.mode, c.asked, c.usable_w, c.usable_h);
    EXPECT_EQ(a.w, c.w) << c.usable_w << "x" << c.usable_h << " asked " << c.asked;
    EXPECT_EQ(a.h, c.h) << c.usable_w << "x" << c.usable_h << " asked " << c.asked;
    EXPECT_EQ(a.w * 3, a.h * 4) << "not 4:3";
  }
  const Area framed = window_size(Scaling::sharp, 0, 1366, 768, Frame{2, 25});  // a frame measured
  EXPECT_EQ(framed.h, 741);
}

}  // namespace
}  // namespace vs
