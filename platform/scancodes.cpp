/*
 * Turns a key press or release into the set 1 bytes a PC keyboard sends for it. A key is looked up
 * by USB usage number or by KeyboardEvent.code name in one constant table, and both lookups hand
 * the row they find to the same encoder, so they give identical bytes for the same key. No state
 * is kept between calls: tracking held keys or repeats is not done here. An empty result means
 * either an unknown key or an event that sends nothing.
 */
#include "platform/scancodes.h"

#include <initializer_list>

namespace vs {

namespace {

// Tags that choose the encoding, not bytes to send: E0 is 1 here, and bytes_of writes the real
// 0xE0 itself.
enum : uint8_t { PLAIN = 0, E0 = 1, SPECIAL = 2 };

// One key per row. set1 alone does not identify a key: 0x48 is Numpad8 when PLAIN and ArrowUp
// behind E0, so read it together with prefix.
struct Set1 {
  // Needs 16 bits, since the media and browser keys have values above 0xFF, such as 0x11A for
  // Sleep.
  uint16_t usb;           // USB HID usage = SDL_Scancode
  std::string_view code;  // KeyboardEvent.code
  // In SPECIAL rows this selects a case in bytes_of, or is the very byte sent for the two Korean
  // keys.
  uint8_t set1;           // make code (break = make | 0x80)
  uint8_t prefix;
};

// The keys of the PC/AT keyboard, then the extra keys of later keyboards,
// then the grey keys behind the 0xE0 prefix. SPECIAL rows send the
// sequences of set1_special below.
constexpr Set1 set1_table[] = {
    // usb   KeyboardEvent.code  set 1
    {0x29, "Escape", 0x01, PLAIN},
    {0x1E, "Digit1", 0x02, PLAIN},
    {0x1F, "Digit2", 0x03, PLAIN},
    {0x20, "Digit3", 0x04, PLAIN},
    {0x21, "Digit4", 0x05, PLAIN},
    {0x22, "Digit5", 0x06, PLAIN},
    {0x23, "Digit6", 0x07, PLAIN},
    {0x24, "Digit7", 0x08, PLAIN},
    {0x25, "Digit8", 0x09, PLAIN},
    {0x26, "Digit9", 0x0A, PLAIN},
    {0x27, "Digit0", 0x0B, PLAIN},
    {0x2D, "Minus", 0x0C, PLAIN},
    {0x2E, "Equal", 0x0D, PLAIN},
    {0x2A, "Backspace", 0x0E, PLAIN},
    {0x2B, "Tab", 0x0F, PLAIN},
    {0x14, "KeyQ", 0x10, PLAIN},
    {0x1A, "KeyW", 0x11, PLAIN},
    {0x08, "KeyE", 0x12, PLAIN},
    {0x15, "KeyR", 0x13, PLAIN},
    {0x17, "KeyT", 0x14, PLAIN},
    {0x1C, "KeyY", 0x15, PLAIN},
    {0x18, "KeyU", 0x16, PLAIN},
    {0x0C, "KeyI", 0x17, PLAIN},
    {0x12, "KeyO", 0x18, PLAIN},
    {0x13, "KeyP", 0x19, PLAIN},
    {0x2F, "BracketLeft", 0x1A, PLAIN},
    {0x30, "BracketRight", 0x1B, PLAIN},
    {0x28, "Enter", 0x1C, PLAIN},
    {0xE0, "ControlLeft", 0x1D, PLAIN},
    {0x04, "KeyA", 0x1E, PLAIN},
    {0x16, "KeyS", 0x1F, PLAIN},
    {0x07, "KeyD", 0x20, PLAIN},
    {0x09, "KeyF", 0x21, PLAIN},
    {0x0A, "KeyG", 0x22, PLAIN},
    {0x0B, "KeyH", 0x23, PLAIN},
    {0x0D, "KeyJ", 0x24, PLAIN},
    {0x0E, "KeyK", 0x25, PLAIN},
    {0x0F, "KeyL", 0x26, PLAIN},
    {0x33, "Semicolon", 0x27, PLAIN},
    {0x34, "Quote", 0x28, PLAIN},
    {0x35, "Backquote", 0x29, PLAIN},
    {0xE1, "ShiftLeft", 0x2A, PLAIN},
    {0x31, "Backslash", 0x2B, PLAIN},
    {0x1D, "KeyZ", 0x2C, PLAIN},
    {0x1B, "KeyX", 0x2D, PLAIN},
    {0x06, "KeyC", 0x2E, PLAIN},
    {0x19, "KeyV", 0x2F, PLAIN},
    {0x05, "KeyB", 0x30, PLAIN},
    {0x11, "KeyN", 0x31, PLAIN},
    {0x10, "KeyM", 0x32, PLAIN},
    {0x36, "Comma", 0x33, PLAIN},
    {0x37, "Period", 0x34, PLAIN},
    {0x38, "Slash", 0x35, PLAIN},
    {0xE5, "ShiftRight", 0x36, PLAIN},
    {0x55, "NumpadMultiply", 0x37, PLAIN},
    {0xE2, "AltLeft", 0x38, PLAIN},
    {0x2C, "Space", 0x39, PLAIN},
    {0x39, "CapsLock", 0x3A, PLAIN},
    {0x3A, "F1", 0x3B, PLAIN},
    {0x3B, "F2", 0x3C, PLAIN},
    {0x3C, "F3", 0x3D, PLAIN},
    {0x3D, "F4", 0x3E, PLAIN},
    {0x3E, "F5", 0x3F, PLAIN},
    {0x3F, "F6", 0x40, PLAIN},
    {0x40, "F7", 0x41, PLAIN},
    {0x41, "F8", 0x42, PLAIN},
    {0x42, "F9", 0x43, PLAIN},
    {0x43, "F10", 0x44, PLAIN},
    {0x53, "NumLock", 0x45, PLAIN},
    {0x47, "ScrollLock", 0x46, PLAIN},
    {0x5F, "Numpad7", 0x47, PLAIN},
    {0x60, "Numpad8", 0x48, PLAIN},
    {0x61, "Numpad9", 0x49, PLAIN},
    {0x56, "NumpadSubtract", 0x4A, PLAIN},
    {0x5C, "Numpad4", 0x4B, PLAIN},
    {0x5D, "Numpad5", 0x4C, PLAIN},
    {0x5E, "Numpad6", 0x4D, PLAIN},
    {0x57, "NumpadAdd", 0x4E, PLAIN},
    {0x59, "Numpad1", 0x4F, PLAIN},
    {0x5A, "Numpad2", 0x50, PLAIN},
    {0x5B, "Numpad3", 0x51, PLAIN},
    {0x62, "Numpad0", 0x52, PLAIN},
    {0x63, "NumpadDecimal", 0x53, PLAIN},
    {0x9A, "", 0x54, PLAIN},  // SysRq
    {0x64, "IntlBackslash", 0x56, PLAIN},
    {0x44, "F11", 0x57, PLAIN},
    {0x45, "F12", 0x58, PLAIN},
    {0x67, "NumpadEqual", 0x59, PLAIN},
    {0x68, "F13", 0x64, PLAIN},
    {0x69, "F14", 0x65, PLAIN},
    {0x6A, "F15", 0x66, PLAIN},
    {0x6B, "F16", 0x67, PLAIN},
    {0x6C, "F17", 0x68, PLAIN},
    {0x6D, "F18", 0x69, PLAIN},
    {0x6E, "F19", 0x6A, PLAIN},
    {0x6F, "F20", 0x6B, PLAIN},
    {0x70, "F21", 0x6C, PLAIN},
    {0x71, "F22", 0x6D, PLAIN},
    {0x72, "F23", 0x6E, PLAIN},
    {0x73, "F24", 0x76, PLAIN},
    {0x88, "KanaMode", 0x70, PLAIN},    // International 2
    {0x87, "IntlRo", 0x73, PLAIN},      // International 1
    {0x8A, "Convert", 0x79, PLAIN},     // International 4
    {0x8B, "NonConvert", 0x7B, PLAIN},  // International 5
    {0x89, "IntlYen", 0x7D, PLAIN},     // International 3
    {0x85, "NumpadComma", 0x7E, PLAIN},
    // The grey keys, behind the 0xE0 prefix.
    {0x103, "MediaTrackPrevious", 0x10, E0},
    {0x102, "MediaTrackNext", 0x19, E0},
    {0x58, "NumpadEnter", 0x1C, E0},
    {0xE4, "ControlRight", 0x1D, E0},
    {0x7F, "AudioVolumeMute", 0x20, E0},
    {0x10A, "LaunchApp2", 0x21, E0},  // Calculator
    {0x105, "MediaPlayPause", 0x22, E0},
    {0x104, "MediaStop", 0x24, E0},
    {0x81, "AudioVolumeDown", 0x2E, E0},
    {0x80, "AudioVolumeUp", 0x30, E0},
    {0x10D, "BrowserHome", 0x32, E0},
    {0x54, "NumpadDivide", 0x35, E0},
    {0xE6, "AltRight", 0x38, E0},
    {0x4A, "Home", 0x47, E0},
    {0x52, "ArrowUp", 0x48, E0},
    {0x4B, "PageUp", 0x49, E0},
    {0x50, "ArrowLeft", 0x4B, E0},
    {0x4F, "ArrowRight", 0x4D, E0},
    {0x4D, "End", 0x4F, E0},
    {0x51, "ArrowDown", 0x50, E0},
    {0x4E, "PageDown", 0x51, E0},
    {0x49, "Insert", 0x52, E0},
    {0x4C, "Delete", 0x53, E0},
    {0xE3, "MetaLeft", 0x5B, E0},
    {0xE7, "MetaRight", 0x5C, E0},
    {0x65, "ContextMenu", 0x5D, E0},
    {0x66, "Power", 0x5E, E0},
    {0x11A, "Sleep", 0x5F, E0},
    {0x10C, "BrowserSearch", 0x65, E0},
    {0x112, "BrowserFavorites", 0x66, E0},
    {0x111, "BrowserRefresh", 0x67, E0},
    {0x110, "BrowserStop", 0x68, E0},
    {0x10F, "BrowserForward", 0x69, E0},
    {0x10E, "BrowserBack", 0x6A, E0},
    {0x10B, "LaunchApp1", 0x6B, E0},  // My Computer
    {0x109, "LaunchMail", 0x6C, E0},
    {0x107, "MediaSelect", 0x6D, E0},
    // Keys with sequences of their own.
    {0x48, "Pause", 0x45, SPECIAL},
    {0x46, "PrintScreen", 0x37, SPECIAL},
    {0x90, "Lang1", 0xF2, SPECIAL},  // Hangul
    {0x91, "Lang2", 0xF1, SPECIAL},  // Hanja
};

// Appends the values in order, with n as both write position and final length. There is no bounds
// check, so a list must fit in KeyBytes::bytes; the longest one used here is Pause's, with six.
KeyBytes seq(std::initializer_list<uint8_t> b) {
  KeyBytes k;
  for (uint8_t v : b) k.bytes[k.n++] = v;
  return k;
}

// Encodes one event for a row already found. SPECIAL rows return from the switch in every case, so
// the code below it handles only PLAIN and E0.
KeyBytes bytes_of(const Set1& k, bool down) {
  // The prefix has to be tested before set1, because 0x45 is also NumLock and 0x37 also
  // NumpadMultiply, and those two take the ordinary path.
  if (k.prefix == SPECIAL) {
    // Pause carries its own release: 0x9D and 0xC5 are 0x1D and 0x45 with 0x80 added. Print Screen
    // releases in reverse order, 0xB7 for its own code first, then 0xAA for the 0x2A it pressed.
    // The Korean codes 0xF2 and 0xF1 already have the 0x80 bit set, so the usual rule would make
    // press and release look the same.
    switch (k.set1) {
      // Pause sends one six-byte sequence when pressed and nothing when released.
      case 0x45: return down ? seq({0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) : KeyBytes{};
      // Print Screen wraps its code in a fake shift.
      case 0x37: return down ? seq({0xE0, 0x2A, 0xE0, 0x37}) : seq({0xE0, 0xB7, 0xE0, 0xAA});
      // The Korean keyboard's Hangul and Hanja keys send one byte, on press only.
      default: return down ? seq({k.set1}) : KeyBytes{};
    }
  }
  // KeyA sends 0x1E when pressed and 0x9E when released. ArrowUp sends 0xE0 0x48, then 0xE0 0xC8:
  // only the code gets the release bit, the prefix stays as it is.
  const uint8_t code = down ? k.set1 : static_cast<uint8_t>(k.set1 | 0x80);
  return k.prefix == E0 ? seq({0xE0, code}) : seq({code});
}

}  // namespace

KeyBytes set1_bytes(int usb_usage, bool down) {
  // A linear search where the first match wins, so a new row that repeats a usage would never be
  // reached from here. Negative or unlisted numbers match nothing.
  for (const Set1& k : set1_table)
    if (k.usb == usb_usage) return bytes_of(k, down);
  return {};
}

// The name must match exactly, including case: "KeyA" is found, "keya" is not.
KeyBytes set1_bytes(std::string_view code, bool down) {
  // Rows without a name can be reached by usage number only; returning early keeps an empty
  // argument from matching one of them.
  if (code.empty()) return {};
  for (const Set1& k : set1_table)
    if (k.code == code) return bytes_of(k, down);
  // The same empty result as for a Pause release, so a caller cannot tell an unknown name from a
  // silent event.
  return {};
}

}  // namespace vs
