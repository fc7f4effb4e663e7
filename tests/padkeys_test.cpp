// The controller around play: d-pad and buttons as the keys of each
// screen, nothing in play, releases always.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bindings.h"
#include "platform/devices.h"
#include "shell/padkeys.h"
#include "game/world.h"
#include "shell/screens.h"

namespace vs {
namespace {

std::vector<uint8_t> step(PadKeys& st, uint16_t pad, PadScreen s) {
  std::vector<uint8_t> out;
  pad_keys(
      st, pad, s, [](void* c, uint8_t b) { static_cast<std::vector<uint8_t>*>(c)->push_back(b); }, &out);
  return out;
}

using B = std::vector<uint8_t>;

std::vector<uint8_t> bound_step(PadKeys& st, uint16_t bound, bool& paused) {
  std::vector<uint8_t> out;
  paused = pad_bound_keys(
      st, bound, [](void* c, uint8_t b) { static_cast<std::vector<uint8_t>*>(c)->push_back(b); }, &out);
  return out;
}

// Buttons bound to game keys send those keys' bytes on every screen, once
// per press; the pause is a press, not a held state.
TEST(PadKeys, BoundButtonsSendTheirGameKeys) {
  const auto bit = [](Action a) { return static_cast<uint16_t>(1u << static_cast<unsigned>(a)); };
  PadKeys st;
  bool paused = false;
  EXPECT_EQ(bound_step(st, bit(Action::ctrl), paused), (B{0x1d}));
  EXPECT_EQ(bound_step(st, bit(Action::ctrl) | bit(Action::up), paused), (B{0xe0, 0x48}));
  EXPECT_EQ(bound_step(st, bit(Action::up), paused), (B{0x9d}));
  EXPECT_EQ(bound_step(st, bit(Action::up) | bit(Action::esc) | bit(Action::space), paused), (B{0x01, 0x39}));
  EXPECT_FALSE(paused);
  EXPECT_EQ(bound_step(st, bit(Action::pause), paused), (B{0xe0, 0xc8, 0x81, 0xb9}));
  EXPECT_TRUE(paused);
  EXPECT_EQ(bound_step(st, bit(Action::pause), paused), B{});
  EXPECT_FALSE(paused) << "held: no second press";
  EXPECT_EQ(bound_step(st, 0, paused), B{});
  EXPECT_EQ(bound_step(st, bit(Action::pause), paused), B{});
  EXPECT_TRUE(paused);
}

TEST(PadKeys, EachScreenTakesItsButtons) {
  struct Case {
    const char* what;
    PadScreen screen;
    uint16_t pad;
    B press, release;
  };
  const Case cases[] = {
      {"up in the menu", PadScreen::menus, PAD_UP, {0xe0, 0x48}, {0xe0, 0xc8}},
      {"down", PadScreen::menus, PAD_DOWN, {0xe0, 0x50}, {0xe0, 0xd0}},
      {"left on the quit prompt", PadScreen::menus, PAD_LEFT, {0xe0, 0x4b}, {0xe0, 0xcb}},
      {"right", PadScreen::menus, PAD_RIGHT, {0xe0, 0x4d}, {0xe0, 0xcd}},
      {"south is Enter", PadScreen::menus, PAD_SOUTH, {0x1c}, {0x9c}},
      {"Start is Enter", PadScreen::menus, PAD_START, {0x1c}, {0x9c}},
      {"east is Esc", PadScreen::menus, PAD_EAST, {0x01}, {0x81}},
      {"Back is Esc", PadScreen::menus, PAD_BACK, {0x01}, {0x81}},
      {"south on the game over is Space", PadScreen::gameover, PAD_SOUTH, {0x39}, {0xb9}},
      {"Start on the game over is Space", PadScreen::gameover, PAD_START, {0x39}, {0xb9}},
      {"the d-pad on the game over is nothing", PadScreen::gameover, PAD_UP, {}, {}},
      {"east on the game over is nothing", PadScreen::gameover, PAD_EAST, {}, {}},
      {"fire in play is nothing", PadScreen::play, PAD_SOUTH | PAD_EAST, {}, {}},
      {"the d-pad in play is nothing", PadScreen::play, PAD_LEFT, {}, {}},
      {"Start in play is nothing", PadScreen::play, PAD_START, {}, {}},
      {"Back in play is Esc: it leaves the game", PadScreen::play, PAD_BACK, {0x01}, {0x81}},
      {"Back on the game over is Esc", PadScreen::gameover, PAD_BACK, {0x01}, {0x81}},
  };
  for (const Case& c : cases) {
    PadKeys st;
    EXPECT_EQ(step(st, c.pad, c.screen), c.press) << c.what;
    EXPECT_EQ(step(st, c.pad, c.screen), B{}) << c.what << ": held, no repeat";
    EXPECT_EQ(step(st, 0, c.screen), c.release) << c.what;
  }
}

TEST(PadKeys, OnlyNewPressesCountAndReleasesAlwaysGoOut) {
  PadKeys st;
  // Enter pressed in the menu starts a game; let go in play, it is released.
  EXPECT_EQ(step(st, PAD_SOUTH, PadScreen::menus), (B{0x1c}));
  EXPECT_EQ(step(st, 0, PadScreen::play), (B{0x9c}));
  // Fire held through the death: the game over waits for a new press.
  EXPECT_EQ(step(st, PAD_SOUTH, PadScreen::play), B{});
  EXPECT_EQ(step(st, PAD_SOUTH, PadScreen::gameover), B{});
  EXPECT_EQ(step(st, 0, PadScreen::gameover), B{});
  EXPECT_EQ(step(st, PAD_SOUTH, PadScreen::gameover), (B{0x39}));
  // Still held back in the menu: no Enter until pressed again.
  EXPECT_EQ(step(st, PAD_SOUTH, PadScreen::menus), B{});
  EXPECT_EQ(step(st, 0, PadScreen::menus), (B{0xb9}));
  // South and Start both hold Enter: it goes up with the last of them.
  EXPECT_EQ(step(st, PAD_SOUTH, PadScreen::menus), (B{0x1c}));
  EXPECT_EQ(step(st, PAD_SOUTH | PAD_START, PadScreen::menus), B{});
  EXPECT_EQ(step(st, PAD_START, PadScreen::menus), B{});
  EXPECT_EQ(step(st, 0, PadScreen::menus), (B{0x9c}));
}

TEST(PadKeys, ScreensFromTheGameState) {
  Flow f;
  Play p;
  EXPECT_EQ(pad_screen(f, p), PadScreen::menus);  // the logo
  f.stflag = 3;
  f.menuselect = 1;
  EXPECT_EQ(pad_screen(f, p), PadScreen::menus);  // the sound settings
  f.menuselect = 0;
  EXPECT_EQ(pad_screen(f, p), PadScreen::play);
  p.endflag = 1;
  EXPECT_EQ(pad_screen(f, p), PadScreen::gameover);
}

}  // namespace
}  // namespace vs
