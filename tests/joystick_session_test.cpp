// The joystick through the whole frame loop: a stick found at start-up
// (a stub in g.dev) steers and fires in play from the frame in which it
// changes, with its own steps and bounds.
#include <gtest/gtest.h>

#include "data_dir.h"
#include "platform/devices.h"
#include "platform/input.h"
#include "shell/session.h"

namespace vs {
namespace {

class StubJoystick : public Joystick {
public:
  int x = 25, y = 25;
  uint8_t bits = 0xF0;
  int reads = 0;
  bool present() override { return true; }
  uint8_t buttons() override {
    ++reads;
    return bits;
  }
  void axes(int* ax, int* ay) override {
    *ax = x;
    *ay = y;
  }
};

class JoystickSession : public ::testing::Test {
protected:
  void SetUp() override {
    dir = test::fixture_data("joystick-session");
    ASSERT_FALSE(dir.empty());
    Options o;
    o.headless = true;
    o.data = dir;
    s = std::make_unique<Session>(o);
    ASSERT_EQ(s->startup(), 0);
    Game& g = s->game();
    g.dev.joy = &stick;
    g.input.joystickflag = 1;  // as start-up leaves it with a stick found
    // Space through the logo and the story, Enter on the menu's play line.
    for (uint8_t b : {0x39, 0xb9}) keyboard(g.input, b);
    ASSERT_TRUE(s->frame());
    for (uint8_t b : {0x39, 0xb9}) keyboard(g.input, b);
    ASSERT_TRUE(s->frame());
    for (uint8_t b : {0x1c, 0x9c}) keyboard(g.input, b);
    ASSERT_TRUE(s->frame());
    ASSERT_EQ(s->flow().stflag, 3);
    ASSERT_EQ(s->flow().menuselect, 0);
    EXPECT_EQ(stick.reads, 0);  // the front end does not read the stick
  }
  Play& play() { return s->game().play; }

  std::string dir;
  StubJoystick stick;
  std::unique_ptr<Session> s;
};

// Right from 320 by 16 while x <= 629 (so x reaches 640), down from 400 by
// 12 while y <= 469 (so y reaches 472); each step in the frame in which the
// stick was pushed.
TEST_F(JoystickSession, StickStepsAndBounds) {
  struct Leg {
    int sx, sy;       // stick counts
    bool horizontal;  // the coordinate that moves
    int step, stop;
  };
  const Leg legs[] = {{50, 25, true, 16, 640}, {25, 41, false, 12, 472}};
  for (const Leg& leg : legs) {
    stick.x = leg.sx;
    stick.y = leg.sy;
    for (int f = 0; f < 25; ++f) {
      const int before = leg.horizontal ? play().ms.x : play().ms.y;
      ASSERT_TRUE(s->frame());
      const int now = leg.horizontal ? play().ms.x : play().ms.y;
      ASSERT_EQ(now, before == leg.stop ? before : before + leg.step)
          << "stick " << leg.sx << "," << leg.sy << " frame " << f;
    }
  }
  stick.x = stick.y = 50;  // both ends at once: held at both bounds
  ASSERT_TRUE(s->frame());
  EXPECT_EQ(play().ms.x, 640);
  EXPECT_EQ(play().ms.y, 472);
  stick.x = stick.y = 25;  // centred: no drift
  ASSERT_TRUE(s->frame());
  EXPECT_EQ(play().ms.x, 640);
  EXPECT_EQ(play().ms.y, 472);
}

// Button 1 fires one volley per change of the button bits while it is held;
// button 2 alone fires nothing; 1 and 2 together start a strike.
TEST_F(JoystickSession, ButtonsFireOnChangeAndStrikeTogether) {
  struct Step {
    uint8_t bits;
    bool volley;
    int numspwp;
    const char* what;
  };
  const Step steps[] = {
      {0xF0, false, 3, "released"},       {0xE0, true, 3, "button 1 pressed"},
      {0xE0, false, 3, "button 1 held"},  {0xF0, false, 3, "released"},
      {0xD0, false, 3, "button 2 alone"}, {0xF0, false, 3, "released"},
      {0xE0, true, 3, "button 1 again"},  {0xC0, true, 2, "button 2 added: a strike too"},
  };
  for (const Step& st : steps) {
    stick.bits = st.bits;
    const int before = play().BL.count;
    ASSERT_TRUE(s->frame());
    EXPECT_EQ(play().jbutton, st.bits) << st.what;
    EXPECT_EQ(play().BL.count > before, st.volley) << st.what;
    EXPECT_EQ(play().numspwp, st.numspwp) << st.what;
  }
}

}  // namespace
}  // namespace vs
