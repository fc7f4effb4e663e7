// Key tables kept by the keyboard byte handler, and the mouse and joystick
// values the game reads. The handler sees every byte exactly as the PC
// keyboard controller delivers it (set 1: make k, break k | 0x80, 0xE0
// before the grey keys) whatever backend produced it.
#pragma once

#include <cstdint>

namespace vs {

struct Input {
  uint8_t scan[128]{};  // 1 while the key is held
  uint8_t asci[128]{};  // press latch, cleared only by its readers
  uint8_t kport = 0;    // last byte from the controller
  uint8_t kcode = 0;    // kport without its top bit

  uint8_t mouseflag = 0;                // a mouse answered at start-up
  uint8_t joystickflag = 0;             // a joystick was found at start-up
  uint16_t mx = 0, my = 0, button = 0;  // mouse, as of the last get_mouse_pos
};

// Clear both tables (the handler is then "installed": bytes reach keyboard()).
void setting_interrupt(Input& in);
// The keyboard handler: one controller byte.
void keyboard(Input& in, uint8_t byte);

// Clear every pending press.
inline void clear_presses(Input& in) {
  for (auto& a : in.asci) a = 0;
}

}  // namespace vs
