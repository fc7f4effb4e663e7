// The keyboard byte handler and the set-1 bytes the window backend sends.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"
#include "platform/scancodes.h"

namespace vs {
namespace {

// The handler takes one byte per call, so a multi-byte key sequence is simply several calls in
// order.
void feed(Input& in, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) keyboard(in, b);
}

// scan tells whether a key is held, while asci latches a press until the reader clears it. The
// latch is set only when the key was not already held, so auto-repeat cannot bring back a consumed
// press.
TEST(Keyboard, MakeLatchesOnceThroughAutoRepeat) {
  Input in;
  feed(in, {0x1d, 0x1d, 0x1d});  // held Ctrl: the keyboard repeats its make code
  EXPECT_EQ(in.scan[0x1d], 1);
  EXPECT_EQ(in.asci[0x1d], 1);
  in.asci[0x1d] = 0;  // the reader consumes the press
  feed(in, {0x1d});
  EXPECT_EQ(in.asci[0x1d], 0) << "a repeat of a held key is not a new press";
  feed(in, {0x9d, 0x1d});
  EXPECT_EQ(in.scan[0x1d], 1);
  EXPECT_EQ(in.asci[0x1d], 1) << "release and press again latches again";
}

// A release is the make code with bit 7 set: 0xb9 is 0x39 + 0x80. The latch outlives it, so a
// short tap between two reads is not lost. kport keeps the raw byte and kcode its low seven bits.
TEST(Keyboard, BreakClearsHeldButNeverTheLatch) {
  Input in;
  feed(in, {0x39, 0xb9});
  EXPECT_EQ(in.scan[0x39], 0);
  EXPECT_EQ(in.asci[0x39], 1);
  feed(in, {0xb9});  // a release never seen pressed
  EXPECT_EQ(in.scan[0x39], 0);
  EXPECT_EQ(in.kport, 0xb9);
  EXPECT_EQ(in.kcode, 0x39);
}

// The prefix is handled like any other byte: 0xe0 is 0x60 with the release bit set. The byte after
// it then lands in the same entry as the keypad key.
TEST(Keyboard, GreyKeyPrefixClearsEntry0x60AndSharesTheKeypadEntry) {
  Input in;
  in.scan[0x60] = 1;
  feed(in, {0xe0, 0x48});
  EXPECT_EQ(in.scan[0x60], 0) << "0xE0 counts as the release of 0x60";
  EXPECT_EQ(in.scan[0x48], 1);
  EXPECT_EQ(in.asci[0x48], 1);
  feed(in, {0xe0, 0xc8});
  EXPECT_EQ(in.scan[0x48], 0);
}

TEST(Keyboard, SettingInterruptClearsBothTables) {
  Input in;
  // Leaves held and latched entries in place, so the clearing has something to remove.
  feed(in, {0x01, 0x50});
  setting_interrupt(in);
  for (int k = 0; k < 128; ++k) {
    EXPECT_EQ(in.scan[k], 0);
    EXPECT_EQ(in.asci[k], 0);
  }
}

// Each key by its SDL scan code and by its browser KeyboardEvent.code: both
// name the same row of the one table.
struct KeyCase {
  SDL_Scancode key;
  const char* code;
  // An empty list means that the key sends nothing for that direction, as with the release of
  // Pause.
  std::vector<uint8_t> down, up;
};

TEST(Set1Bytes, KeysTheGameReadsAndTheSpecialSequences) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_ESCAPE, "Escape", {0x01}, {0x81}},
      {SDL_SCANCODE_RETURN, "Enter", {0x1c}, {0x9c}},
      {SDL_SCANCODE_LCTRL, "ControlLeft", {0x1d}, {0x9d}},
      {SDL_SCANCODE_RCTRL, "ControlRight", {0xe0, 0x1d}, {0xe0, 0x9d}},
      {SDL_SCANCODE_A, "KeyA", {0x1e}, {0x9e}},
      {SDL_SCANCODE_SPACE, "Space", {0x39}, {0xb9}},
      {SDL_SCANCODE_UP, "ArrowUp", {0xe0, 0x48}, {0xe0, 0xc8}},
      {SDL_SCANCODE_KP_8, "Numpad8", {0x48}, {0xc8}},
      {SDL_SCANCODE_LEFT, "ArrowLeft", {0xe0, 0x4b}, {0xe0, 0xcb}},
      {SDL_SCANCODE_RIGHT, "ArrowRight", {0xe0, 0x4d}, {0xe0, 0xcd}},
      {SDL_SCANCODE_DOWN, "ArrowDown", {0xe0, 0x50}, {0xe0, 0xd0}},
      {SDL_SCANCODE_KP_ENTER, "NumpadEnter", {0xe0, 0x1c}, {0xe0, 0x9c}},
      {SDL_SCANCODE_F12, "F12", {0x58}, {0xd8}},
      {SDL_SCANCODE_PAUSE, "Pause", {0xe1, 0x1d, 0x45, 0xe1, 0x9d, 0xc5}, {}},
      {SDL_SCANCODE_PRINTSCREEN, "PrintScreen", {0xe0, 0x2a, 0xe0, 0x37}, {0xe0, 0xb7, 0xe0, 0xaa}},
      {SDL_SCANCODE_LANG1, "Lang1", {0xf2}, {}},
  };
  for (const KeyCase& c : cases) {
    for (const bool down : {true, false}) {
      const std::vector<uint8_t>& want = down ? c.down : c.up;
      const KeyBytes k = set1_bytes(c.key, down);
      // Only the first n bytes count, so the comparison is cut there.
      EXPECT_EQ(std::vector<uint8_t>(k.bytes, k.bytes + k.n), want)
          << SDL_GetScancodeName(c.key) << (down ? " down" : " up");
      const KeyBytes w = set1_bytes(std::string_view(c.code), down);
      EXPECT_EQ(std::vector<uint8_t>(w.bytes, w.bytes + w.n), want) << c.code << (down ? " down" : " up");
    }
  }
}

TEST(Set1Bytes, UnknownKeysSendNothing) {
  // Names must match exactly, including case and trailing blanks. An unknown key gives a length of
  // zero.
  for (const char* code : {"", "Fn", "keya", "KeyA "}) EXPECT_EQ(set1_bytes(std::string_view(code), true).n, 0) << code;
  EXPECT_EQ(set1_bytes(SDL_SCANCODE_UNKNOWN, true).n, 0);
}

TEST(Set1Bytes, EveryLetterAndDigitHasADistinctMakeCode) {
  bool seen[128] = {};
  // SDL numbers A to Z, then 1 to 9, then 0 without gaps, so this range covers 36 keys.
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s) {
    const KeyBytes k = set1_bytes(s, true);
    // A fatal check, because bytes[0] is used as an index right after it.
    ASSERT_EQ(k.n, 1) << s;
    EXPECT_FALSE(seen[k.bytes[0]]) << s;
    seen[k.bytes[0]] = true;
  }
}

}  // namespace
}  // namespace vs
