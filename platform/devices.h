// The machine behind small interfaces. Each has an SDL2 backend and a
// headless one; the game and the renderer never see SDL.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input.h"

namespace vs {

// Shows rows 0..479 of a 640-column 8-bit picture through 256 DAC entries
// of 6-bit levels, and paces frames.
class Display {
public:
  virtual ~Display() = default;
  // Wait for the start of the next frame period (the vertical retrace).
  virtual void waitvsync() = 0;
  // Present 640x480 palette indices through dac (768 bytes, 6-bit levels).
  virtual void present(const uint8_t* pixels, const uint8_t* dac) = 0;
  // A display that runs several frames at one wake-up (the page) shows only
  // the last of them, here; `pixels` of that present() must still hold it.
  virtual void show_latest() {}
};

// Told when a window without the focus starts holding the frame loop
// (`held` true) and when it lets go again, so that the sound can wait too.
struct HoldListener {
  void (*held)(void* ctx, bool on) = nullptr;
  void* ctx = nullptr;
};

// Delivers keyboard-controller bytes to the keyboard handler. pump() runs
// once per frame, just before the frame's screen handler; it feeds every
// byte due for frame `frame` through `deliver`. Returns false when the
// user asked to close the program (the window's close button).
class KeySource {
public:
  virtual ~KeySource() = default;
  virtual bool pump(int64_t frame, void (*deliver)(void* ctx, uint8_t byte), void* ctx) = 0;
};

// Monotonic clock in ticks of 1193180 per second, 0 at the first reading.
class Clock {
public:
  virtual ~Clock() = default;
  virtual uint64_t ticks() = 0;
};

// Analogue joystick A with four buttons, as the game port shows it.
class Joystick {
public:
  virtual ~Joystick() = default;
  virtual bool present() = 0;
  // Port bits 4..7, active low (0 while held); bits 0..3 clear.
  virtual uint8_t buttons() = 0;
  // Axis counts: centre between 10 and 40, one end 9 or less, the other above 40.
  virtual void axes(int* x, int* y) = 0;
  // A game controller's d-pad (or stick) and face buttons as PAD_* bits,
  // for the screens outside play; 0 for a device without them.
  virtual uint16_t pad() { return 0; }
  // The game keys and the pause that buttons the player bound hold now,
  // one bit per Action (platform/bindings.h).
  virtual uint16_t bound_actions() { return 0; }
};

enum : uint16_t {
  PAD_UP = 1,
  PAD_DOWN = 2,
  PAD_LEFT = 4,
  PAD_RIGHT = 8,
  PAD_SOUTH = 16,
  PAD_EAST = 32,
  PAD_START = 64,
  PAD_BACK = 128,
};

// Mouse driver services.
class Mouse {
public:
  virtual ~Mouse() = default;
  virtual bool reset() = 0;                        // driver present?
  virtual void set_range(int maxx, int maxy) = 0;  // 0..maxx, 0..maxy
  virtual void set_sensitivity(int xmk, int ymk, int v) = 0;
  // Driver coordinates (within the range) and the button word.
  virtual void position(int* x, int* y, int* buttons) = 0;
};

// The range a pointer driver was given (0..639 by 0..199 until the game
// sets one) and a place over the 640x480 picture scaled into it: what the
// window's and the page's pointers share.
struct PointerRange {
  int maxx = 639, maxy = 199;
  void set(int x, int y) {
    maxx = x < 0 ? 0 : x;
    maxy = y < 0 ? 0 : y;
  }
  void scale(int px, int py, int* x, int* y) const {
    *x = static_cast<int>(static_cast<long>(px) * (maxx + 1) / 640);
    *y = static_cast<int>(static_cast<long>(py) * (maxy + 1) / 480);
  }
};

// The devices the game polls during frames (owned by the shell).
struct Devices {
  Joystick* joy = nullptr;
  Mouse* mouse = nullptr;
};

}  // namespace vs
