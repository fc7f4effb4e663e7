// The SDL keyboard and mouse backends on SDL's dummy video driver (no
// display needed): key events become the controller's set-1 bytes in the
// order they came, the window's close button ends the run, the keyboard is
// read raw (no text input, so no input method can swallow keys), and a
// driver without a pointer has no mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl.h"

namespace vs {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    saved = old ? old : "";
    had = old != nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // asked for by name, so the display accepts it
    std::string error;
    display = open_sdl_display(WindowOptions{}, error);
    ASSERT_NE(display, nullptr) << error;
    keys = make_sdl_keys(*display, true,
                         {[](void* c, bool on) { static_cast<std::vector<bool>*>(c)->push_back(on); }, &holds});
  }
  void TearDown() override {
    keys.reset();
    display.reset();
    sdl_quit();
    if (had) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }

  static void key(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // One frame's pump: the bytes delivered and whether the window stays open.
  bool pump(std::vector<uint8_t>& bytes) {
    return keys->pump(
        1, [](void* ctx, uint8_t b) { static_cast<std::vector<uint8_t>*>(ctx)->push_back(b); }, &bytes);
  }

  std::string saved;
  bool had = false;
  SdlDisplayPtr display;
  std::vector<bool> holds;  // what the hold listener was told
  std::unique_ptr<KeySource> keys;
};

TEST_F(SdlInputTest, KeyEventsBecomeSet1BytesInOrder) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(pump(bytes));  // whatever the window's opening queued
  bytes.clear();
  key(SDL_SCANCODE_LCTRL, true);
  key(SDL_SCANCODE_UP, true);
  key(SDL_SCANCODE_UP, true, true);  // the keyboard's auto-repeat: one more make code
  key(SDL_SCANCODE_A, true);
  key(SDL_SCANCODE_UP, false);
  key(SDL_SCANCODE_LCTRL, false);
  key(SDL_SCANCODE_A, false);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;  // text events are not keys
  SDL_PushEvent(&text);
  EXPECT_TRUE(pump(bytes));
  const std::vector<uint8_t> want = {0x1d, 0xe0, 0x48, 0xe0, 0x48, 0x1e, 0xe0, 0xc8, 0x9d, 0x9e};
  EXPECT_EQ(bytes, want);
}

// The player's bindings: a bound key sends the bytes of the game key it
// acts as, "none" silences a key, every other key keeps its own; a game
// key held through two keys goes up with the last of them.
TEST_F(SdlInputTest, BoundKeysSendTheGameKeysBytes) {
  Bindings b;
  b.keys = {{SDL_SCANCODE_Z, Action::ctrl},
            {SDL_SCANCODE_LSHIFT, Action::none},
            {SDL_SCANCODE_Q, Action::up},
            {SDL_SCANCODE_Q, Action::esc}};  // a later line for the same key wins
  keys = make_sdl_keys(*display, true, {}, &b);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(pump(bytes));
  bytes.clear();
  key(SDL_SCANCODE_Z, true);
  key(SDL_SCANCODE_LCTRL, true);   // Ctrl is down already: nothing new
  key(SDL_SCANCODE_Z, false);      // Ctrl still held by the Ctrl key
  key(SDL_SCANCODE_LCTRL, false);  // now it comes up
  key(SDL_SCANCODE_LSHIFT, true);
  key(SDL_SCANCODE_LSHIFT, false);
  key(SDL_SCANCODE_Q, true);
  key(SDL_SCANCODE_Q, true, true);  // the auto-repeat repeats the game key's make
  key(SDL_SCANCODE_Q, false);
  key(SDL_SCANCODE_W, true);  // unbound: its own bytes
  key(SDL_SCANCODE_W, false);
  ASSERT_TRUE(pump(bytes));
  const std::vector<uint8_t> want = {0x1d, 0x9d, 0x01, 0x01, 0x81, 0x11, 0x91};
  EXPECT_EQ(bytes, want);
}

TEST_F(SdlInputTest, CloseButtonEndsTheRunAfterTheFramesKeys) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(pump(bytes));
  bytes.clear();
  key(SDL_SCANCODE_SPACE, true);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  key(SDL_SCANCODE_SPACE, false);
  EXPECT_FALSE(pump(bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x39, 0xb9}));
}

// The game takes the keyboard over as scan codes; with text input on, an
// input method (a Hangul IME, say) would keep letter keys such as A from
// ever arriving as key events.
TEST_F(SdlInputTest, KeyboardIsReadRawWithoutTextInput) { EXPECT_FALSE(SDL_IsTextInputActive()); }

bool fullscreen() {
  SDL_Window* w = SDL_GetWindowFromID(1);
  return w != nullptr && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The window's own keys never reach the keyboard handler: Alt+Enter and
// F11 switch full screen, F12 asks for a screenshot; an Alt that turns out
// to be a plain key press goes out in its place, before the next key.
TEST_F(SdlInputTest, WindowKeysAreTakenOutOfTheKeyboard) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(pump(bytes));
  bytes.clear();
  ASSERT_FALSE(fullscreen());
  struct Key {
    SDL_Scancode sc;
    bool down;
    bool repeat = false;  // the keyboard's auto-repeat
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::vector<uint8_t> bytes;
    bool toggles;
    bool screenshot;
  };
  constexpr bool R = true;  // the keyboard's auto-repeat
  const Case cases[] = {
      {"Alt+Enter",
       {{SDL_SCANCODE_LALT, true},
        {SDL_SCANCODE_RETURN, true},
        {SDL_SCANCODE_RETURN, false},
        {SDL_SCANCODE_LALT, false}},
       {},
       true,
       false},
      {"right Alt+Enter, Enter let go after Alt",
       {{SDL_SCANCODE_RALT, true},
        {SDL_SCANCODE_RETURN, true},
        {SDL_SCANCODE_RALT, false},
        {SDL_SCANCODE_RETURN, false}},
       {},
       true,
       false},
      {"F11", {{SDL_SCANCODE_F11, true}, {SDL_SCANCODE_F11, false}}, {}, true, false},
      {"F12", {{SDL_SCANCODE_F12, true}, {SDL_SCANCODE_F12, false}}, {}, false, true},
      {"Alt alone", {{SDL_SCANCODE_LALT, true}, {SDL_SCANCODE_LALT, false}}, {0x38, 0xb8}, false, false},
      {"Alt+Ctrl",
       {{SDL_SCANCODE_LALT, true}, {SDL_SCANCODE_LCTRL, true}, {SDL_SCANCODE_LCTRL, false}, {SDL_SCANCODE_LALT, false}},
       {0x38, 0x1d, 0x9d, 0xb8},
       false,
       false},
      {"Enter then Alt",
       {{SDL_SCANCODE_RETURN, true},
        {SDL_SCANCODE_RETURN, false},
        {SDL_SCANCODE_LALT, true},
        {SDL_SCANCODE_LALT, false}},
       {0x1c, 0x9c, 0x38, 0xb8},
       false,
       false},
      // Enter held through Alt's release: its repeats and its release stay
      // with Alt+Enter, so no make reaches the game without its break.
      {"Alt+Enter, Enter repeating after Alt's release",
       {{SDL_SCANCODE_LALT, true, false},
        {SDL_SCANCODE_RETURN, true, false},
        {SDL_SCANCODE_RETURN, true, R},
        {SDL_SCANCODE_LALT, false, false},
        {SDL_SCANCODE_RETURN, true, R},
        {SDL_SCANCODE_RETURN, true, R},
        {SDL_SCANCODE_RETURN, false, false}},
       {},
       true,
       false},
      {"then a plain Enter is the game's",
       {{SDL_SCANCODE_RETURN, true, false}, {SDL_SCANCODE_RETURN, false, false}},
       {0x1c, 0x9c},
       false,
       false},
      // Enter already down when Alt came: none of it is Alt+Enter's.
      {"Enter held, then Alt: Enter's repeats and release are the game's",
       {{SDL_SCANCODE_RETURN, true, false},
        {SDL_SCANCODE_LALT, true, false},
        {SDL_SCANCODE_RETURN, true, R},
        {SDL_SCANCODE_RETURN, false, false},
        {SDL_SCANCODE_LALT, false, false}},
       {0x1c, 0x38, 0x1c, 0x9c, 0xb8},
       false,
       false},
  };
  for (const Case& c : cases) {
    const bool was = fullscreen();
    for (const Key& k : c.keys) key(k.sc, k.down, k.repeat);
    bytes.clear();
    EXPECT_TRUE(pump(bytes));
    EXPECT_EQ(bytes, c.bytes) << c.what;
    EXPECT_EQ(fullscreen() != was, c.toggles) << c.what;
    EXPECT_EQ(take_screenshot_request(*display), c.screenshot) << c.what;
  }
}

// Focus lost, no frame runs until it is back: pump() returns only then,
// with the keys let go in the meantime delivered, and the listener (the
// sound) told when the hold began and ended.
TEST_F(SdlInputTest, LostFocusHoldsThePumpUntilItReturns) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(pump(bytes));
  bytes.clear();
  const auto window_event = [](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = 1;
    SDL_PushEvent(&e);
  };
  window_event(SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_Thread* back = SDL_CreateThread(
      [](void*) -> int {
        SDL_Delay(200);
        key(SDL_SCANCODE_LCTRL, false);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        e.window.windowID = 1;
        SDL_PushEvent(&e);
        return 0;
      },
      "focus", nullptr);
  const Uint32 start = SDL_GetTicks();
  EXPECT_TRUE(pump(bytes));
  EXPECT_GE(SDL_GetTicks() - start, 150u) << "the pump returned while the window had no focus";
  SDL_WaitThread(back, nullptr);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x9d}));
  EXPECT_EQ(holds, (std::vector<bool>{true, false}));
  EXPECT_TRUE(pump(bytes));
  EXPECT_EQ(holds.size(), 2u) << "no hold without a loss of focus";
}

TEST_F(SdlInputTest, NoPointerNoMouse) {
  auto mouse = open_sdl_mouse(*display);
  ASSERT_NE(mouse, nullptr);
  EXPECT_FALSE(mouse->reset());
}

}  // namespace
}  // namespace vs
