// The controller around play: d-pad and buttons as the keys of each
// screen, nothing in play, releases always.
#include <gtest/gtest.h>

#include <vector>

#include "platform/devices.h"
#include "shell/padkeys.h"
#include "game/world.h"
#include "shell/screens.h"

namespace vs {
namespace {

std::vector<uint8_t> step(PadKeys& st, uint16_t pad, PadScreen s) {
  std::vector<uint8_t> out;
  pad_keys(st, pad, s, [](void* c, uint8_t b) { static_cast<std::vector<uint8_t>*>(c)->push_back(b); }, &out);
  return out;
}

using B = std::vector<uint8_t>;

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
