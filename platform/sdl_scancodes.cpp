/*
 * Turns an SDL key press or release into the bytes a PC keyboard would send for it in scan code
 * set 1. Keys whose sequences follow no common pattern are answered first by a switch; the rest
 * are looked up in a constant table, which gives a code and says whether a prefix byte goes before
 * it. Both paths build their result through one small helper, and a key found in neither yields no
 * bytes. Nothing is remembered between calls, so the same key and direction give the same bytes
 * each time, and tracking held keys or repeats is left to the caller.
 */
#include <SDL.h>

#include <initializer_list>

#include "platform/scancodes.h"

namespace vs {

namespace {

// E0 is a marker with the value 1, not the prefix byte itself; set1_bytes writes the real 0xE0
// when it meets the marker.
enum : uint8_t { PLAIN = 0, E0 = 1 };

// One table row: a key that sends a single code on press and the same code with the top bit set on
// release.
struct Set1 {
  SDL_Scancode sdl;
  // The press code. It has to stay below 0x80, because the top bit is what marks a release.
  uint8_t code;
  // Tells apart keys that share a code: Return and the keypad's Enter are both 0x1C, but Enter has
  // 0xE0 before it.
  uint8_t prefix;
};

// The keys of the PC/AT keyboard, then the extra keys of later keyboards.
constexpr Set1 set1_table[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, PLAIN},      {SDL_SCANCODE_1, 0x02, PLAIN},
    {SDL_SCANCODE_2, 0x03, PLAIN},           {SDL_SCANCODE_3, 0x04, PLAIN},
    {SDL_SCANCODE_4, 0x05, PLAIN},           {SDL_SCANCODE_5, 0x06, PLAIN},
    {SDL_SCANCODE_6, 0x07, PLAIN},           {SDL_SCANCODE_7, 0x08, PLAIN},
    {SDL_SCANCODE_8, 0x09, PLAIN},           {SDL_SCANCODE_9, 0x0A, PLAIN},
    {SDL_SCANCODE_0, 0x0B, PLAIN},           {SDL_SCANCODE_MINUS, 0x0C, PLAIN},
    {SDL_SCANCODE_EQUALS, 0x0D, PLAIN},      {SDL_SCANCODE_BACKSPACE, 0x0E, PLAIN},
    {SDL_SCANCODE_TAB, 0x0F, PLAIN},         {SDL_SCANCODE_Q, 0x10, PLAIN},
    {SDL_SCANCODE_W, 0x11, PLAIN},           {SDL_SCANCODE_E, 0x12, PLAIN},
    {SDL_SCANCODE_R, 0x13, PLAIN},           {SDL_SCANCODE_T, 0x14, PLAIN},
    {SDL_SCANCODE_Y, 0x15, PLAIN},           {SDL_SCANCODE_U, 0x16, PLAIN},
    {SDL_SCANCODE_I, 0x17, PLAIN},           {SDL_SCANCODE_O, 0x18, PLAIN},
    {SDL_SCANCODE_P, 0x19, PLAIN},           {SDL_SCANCODE_LEFTBRACKET, 0x1A, PLAIN},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, PLAIN}, {SDL_SCANCODE_RETURN, 0x1C, PLAIN},
    {SDL_SCANCODE_LCTRL, 0x1D, PLAIN},       {SDL_SCANCODE_A, 0x1E, PLAIN},
    {SDL_SCANCODE_S, 0x1F, PLAIN},           {SDL_SCANCODE_D, 0x20, PLAIN},
    {SDL_SCANCODE_F, 0x21, PLAIN},           {SDL_SCANCODE_G, 0x22, PLAIN},
    {SDL_SCANCODE_H, 0x23, PLAIN},           {SDL_SCANCODE_J, 0x24, PLAIN},
    {SDL_SCANCODE_K, 0x25, PLAIN},           {SDL_SCANCODE_L, 0x26, PLAIN},
    {SDL_SCANCODE_SEMICOLON, 0x27, PLAIN},   {SDL_SCANCODE_APOSTROPHE, 0x28, PLAIN},
    {SDL_SCANCODE_GRAVE, 0x29, PLAIN},       {SDL_SCANCODE_LSHIFT, 0x2A, PLAIN},
    {SDL_SCANCODE_BACKSLASH, 0x2B, PLAIN},   {SDL_SCANCODE_Z, 0x2C, PLAIN},
    {SDL_SCANCODE_X, 0x2D, PLAIN},           {SDL_SCANCODE_C, 0x2E, PLAIN},
    {SDL_SCANCODE_V, 0x2F, PLAIN},           {SDL_SCANCODE_B, 0x30, PLAIN},
    {SDL_SCANCODE_N, 0x31, PLAIN},           {SDL_SCANCODE_M, 0x32, PLAIN},
    {SDL_SCANCODE_COMMA, 0x33, PLAIN},       {SDL_SCANCODE_PERIOD, 0x34, PLAIN},
    {SDL_SCANCODE_SLASH, 0x35, PLAIN},       {SDL_SCANCODE_RSHIFT, 0x36, PLAIN},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, PLAIN}, {SDL_SCANCODE_LALT, 0x38, PLAIN},
    {SDL_SCANCODE_SPACE, 0x39, PLAIN},       {SDL_SCANCODE_CAPSLOCK, 0x3A, PLAIN},
    {SDL_SCANCODE_F1, 0x3B, PLAIN},          {SDL_SCANCODE_F2, 0x3C, PLAIN},
    {SDL_SCANCODE_F3, 0x3D, PLAIN},          {SDL_SCANCODE_F4, 0x3E, PLAIN},
    {SDL_SCANCODE_F5, 0x3F, PLAIN},          {SDL_SCANCODE_F6, 0x40, PLAIN},
    {SDL_SCANCODE_F7, 0x41, PLAIN},          {SDL_SCANCODE_F8, 0x42, PLAIN},
    {SDL_SCANCODE_F9, 0x43, PLAIN},          {SDL_SCANCODE_F10, 0x44, PLAIN},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, PLAIN}, {SDL_SCANCODE_SCROLLLOCK, 0x46, PLAIN},
    {SDL_SCANCODE_KP_7, 0x47, PLAIN},        {SDL_SCANCODE_KP_8, 0x48, PLAIN},
    {SDL_SCANCODE_KP_9, 0x49, PLAIN},        {SDL_SCANCODE_KP_MINUS, 0x4A, PLAIN},
    {SDL_SCANCODE_KP_4, 0x4B, PLAIN},        {SDL_SCANCODE_KP_5, 0x4C, PLAIN},
    {SDL_SCANCODE_KP_6, 0x4D, PLAIN},        {SDL_SCANCODE_KP_PLUS, 0x4E, PLAIN},
    {SDL_SCANCODE_KP_1, 0x4F, PLAIN},        {SDL_SCANCODE_KP_2, 0x50, PLAIN},
    {SDL_SCANCODE_KP_3, 0x51, PLAIN},        {SDL_SCANCODE_KP_0, 0x52, PLAIN},
    {SDL_SCANCODE_KP_PERIOD, 0x53, PLAIN},   {SDL_SCANCODE_SYSREQ, 0x54, PLAIN},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, PLAIN}, {SDL_SCANCODE_F11, 0x57, PLAIN},
    {SDL_SCANCODE_F12, 0x58, PLAIN},         {SDL_SCANCODE_KP_EQUALS, 0x59, PLAIN},
    {SDL_SCANCODE_F13, 0x64, PLAIN},         {SDL_SCANCODE_F14, 0x65, PLAIN},
    {SDL_SCANCODE_F15, 0x66, PLAIN},         {SDL_SCANCODE_F16, 0x67, PLAIN},
    {SDL_SCANCODE_F17, 0x68, PLAIN},         {SDL_SCANCODE_F18, 0x69, PLAIN},
    {SDL_SCANCODE_F19, 0x6A, PLAIN},         {SDL_SCANCODE_F20, 0x6B, PLAIN},
    {SDL_SCANCODE_F21, 0x6C, PLAIN},         {SDL_SCANCODE_F22, 0x6D, PLAIN},
    {SDL_SCANCODE_F23, 0x6E, PLAIN},         {SDL_SCANCODE_F24, 0x76, PLAIN},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70, PLAIN}, {SDL_SCANCODE_INTERNATIONAL1, 0x73, PLAIN},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, PLAIN}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B, PLAIN},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D, PLAIN}, {SDL_SCANCODE_KP_COMMA, 0x7E, PLAIN},
    // The grey keys, behind the 0xE0 prefix.
    {SDL_SCANCODE_AUDIOPREV, 0x10, E0},      {SDL_SCANCODE_AUDIONEXT, 0x19, E0},
    {SDL_SCANCODE_KP_ENTER, 0x1C, E0},       {SDL_SCANCODE_RCTRL, 0x1D, E0},
    {SDL_SCANCODE_MUTE, 0x20, E0},           {SDL_SCANCODE_CALCULATOR, 0x21, E0},
    {SDL_SCANCODE_AUDIOPLAY, 0x22, E0},      {SDL_SCANCODE_AUDIOSTOP, 0x24, E0},
    {SDL_SCANCODE_VOLUMEDOWN, 0x2E, E0},     {SDL_SCANCODE_VOLUMEUP, 0x30, E0},
    {SDL_SCANCODE_AC_HOME, 0x32, E0},        {SDL_SCANCODE_KP_DIVIDE, 0x35, E0},
    {SDL_SCANCODE_RALT, 0x38, E0},           {SDL_SCANCODE_HOME, 0x47, E0},
    {SDL_SCANCODE_UP, 0x48, E0},             {SDL_SCANCODE_PAGEUP, 0x49, E0},
    {SDL_SCANCODE_LEFT, 0x4B, E0},           {SDL_SCANCODE_RIGHT, 0x4D, E0},
    {SDL_SCANCODE_END, 0x4F, E0},            {SDL_SCANCODE_DOWN, 0x50, E0},
    {SDL_SCANCODE_PAGEDOWN, 0x51, E0},       {SDL_SCANCODE_INSERT, 0x52, E0},
    {SDL_SCANCODE_DELETE, 0x53, E0},         {SDL_SCANCODE_LGUI, 0x5B, E0},
    {SDL_SCANCODE_RGUI, 0x5C, E0},           {SDL_SCANCODE_APPLICATION, 0x5D, E0},
    {SDL_SCANCODE_POWER, 0x5E, E0},          {SDL_SCANCODE_SLEEP, 0x5F, E0},
    {SDL_SCANCODE_AC_SEARCH, 0x65, E0},      {SDL_SCANCODE_AC_BOOKMARKS, 0x66, E0},
    {SDL_SCANCODE_AC_REFRESH, 0x67, E0},     {SDL_SCANCODE_AC_STOP, 0x68, E0},
    {SDL_SCANCODE_AC_FORWARD, 0x69, E0},     {SDL_SCANCODE_AC_BACK, 0x6A, E0},
    {SDL_SCANCODE_COMPUTER, 0x6B, E0},       {SDL_SCANCODE_MAIL, 0x6C, E0},
    {SDL_SCANCODE_MEDIASELECT, 0x6D, E0},
};

// Appends the bytes in the order given, counting up from the zero that a fresh KeyBytes starts
// with. There is no bounds check, so KeyBytes::bytes must have room for the longest list passed
// here, the six bytes of Pause.
KeyBytes seq(std::initializer_list<uint8_t> b) {
  KeyBytes k;
  for (uint8_t v : b) k.bytes[k.n++] = v;
  return k;
}

}  // namespace

// The callers in the key source deliver exactly n bytes in order, so an empty result means that
// the key sends nothing.
KeyBytes set1_bytes(int sdl_scancode, bool down) {
  switch (sdl_scancode) {
    // Pause sends one six-byte sequence when pressed and nothing when released.
    case SDL_SCANCODE_PAUSE:
      // The second half is the release of the first: 0x1D and 0x45 with the top bit set are 0x9D
      // and 0xC5. The key is thus already let go within its press, and the real release has
      // nothing left to say.
      return down ? seq({0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) : KeyBytes{};
    // Print Screen wraps its code in a fake shift.
    case SDL_SCANCODE_PRINTSCREEN:
      // The release undoes the press in reverse order: first 0x37 as 0xB7, then the shift 0x2A as
      // 0xAA, each behind its own 0xE0.
      return down ? seq({0xE0, 0x2A, 0xE0, 0x37}) : seq({0xE0, 0xB7, 0xE0, 0xAA});
    // The Korean keyboard's Hangul and Hanja keys send one byte, on press only.
    case SDL_SCANCODE_LANG1:
      // This can't be a table row: 0xF2 already has its top bit set, so the release would come out
      // as 0xF2 again and look like a second press.
      return down ? seq({0xF2}) : KeyBytes{};
    case SDL_SCANCODE_LANG2:
      return down ? seq({0xF1}) : KeyBytes{};
    default:
      break;
  }
  // A linear search where the first matching row wins, so a second row for the same key would have
  // no effect.
  for (const Set1& k : set1_table) {
    if (k.sdl != sdl_scancode) continue;
    // Only the code takes the release bit, not the prefix. A gives 0x1E and then 0x9E; right Ctrl
    // gives 0xE0 0x1D and then 0xE0 0x9D.
    const uint8_t code = down ? k.code : static_cast<uint8_t>(k.code | 0x80);
    return k.prefix == E0 ? seq({0xE0, code}) : seq({code});
  }
  // Keys without a row, and numbers that are no SDL key at all, end here with no bytes.
  return {};
}

}  // namespace vs
