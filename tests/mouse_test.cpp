// The game's mouse calls over the Mouse interface: driver coordinates to
// screen pixels, and the pointer drawn clipped to the picture.
#include <gtest/gtest.h>

#include <vector>

#include "platform/devices.h"
#include "platform/input.h"
#include "platform/mouse.h"

namespace vs {
namespace {

class FixedMouse : public Mouse {
public:
  int x = 0, y = 0, buttons = 0;
  bool reset() override { return true; }
  void set_range(int, int) override {}
  void set_sensitivity(int, int, int) override {}
  void position(int* px, int* py, int* pb) override { *px = x, *py = y, *pb = buttons; }
};

TEST(Mouse, PositionIsTheDriverCoordinatesOverEight) {
  FixedMouse m;
  m.x = 5119, m.y = 3839, m.buttons = 3;
  Devices d{nullptr, &m};
  Input in;
  ASSERT_EQ(init_mouse(d), 1);
  get_mouse_pos(d, in);
  EXPECT_EQ(in.mx, 639);
  EXPECT_EQ(in.my, 479);
  EXPECT_EQ(in.button, 3);

  Devices none;
  EXPECT_EQ(init_mouse(none), 0);
  get_mouse_pos(none, in);
  EXPECT_EQ(in.mx, 0) << "without a mouse the position reads as the corner";
  EXPECT_EQ(in.button, 0);
}

TEST(Mouse, PointerIsClippedToThePictureAndTheBuffer) {
  std::vector<uint8_t> pic(640 * 512, 0);
  Input in;
  in.mx = 10, in.my = 20;
  show_mouse(in, pic);
  EXPECT_EQ(pic[20 * 640 + 10], 32) << "the tip, colour 32";
  EXPECT_EQ(pic[27 * 640 + 17], 39) << "bottom row, last column, colour 39";
  EXPECT_EQ(pic[20 * 640 + 11], 0) << "outside the arrow stays";

  std::fill(pic.begin(), pic.end(), 0);
  in.mx = 636, in.my = 476;  // only the top-left 4x4 lies on the screen
  show_mouse(in, pic);
  EXPECT_EQ(pic[477 * 640 + 637], 33);
  EXPECT_EQ(pic[476 * 640 + 640], 0) << "nothing wraps onto the next row";
  EXPECT_EQ(pic[480 * 640 + 636], 0) << "nothing below the picture";

  std::vector<uint8_t> small(640 * 3, 0);  // a buffer ending inside the pointer
  in.mx = 0, in.my = 0;
  show_mouse(in, small);
  EXPECT_EQ(small[2 * 640 + 2], 34);
}

}  // namespace
}  // namespace vs
