// Joystick readings fixed for a whole frame: what a recording writes as
// its "FRAME j X Y B1 B2 B3 B4" lines and what a replay of them feeds back.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/devices.h"

namespace vs {

// What the port reports: joystick A's two axis counts and the four button
// bits (A's buttons 1 and 2, B's buttons 1 and 2, as B3 and B4).
struct JoyReading {
  int x = 25, y = 25;
  uint8_t buttons = 0xF0;  // bits 4..7 active low, as joy_button returns them
  bool operator==(const JoyReading&) const = default;
};

// Button n (1..4) held, and the port's bits for four buttons (1 = held).
inline bool joy_held(const JoyReading& r, int n) { return (r.buttons & (0x08 << n)) == 0; }
inline uint8_t joy_port(bool b1, bool b2, bool b3 = false, bool b4 = false) {
  return static_cast<uint8_t>(0xF0 & ~(b1 ? 0x10 : 0) & ~(b2 ? 0x20 : 0) & ~(b3 ? 0x40 : 0) & ~(b4 ? 0x80 : 0));
}

// A device read once per frame (sample()); every read in the frame sees
// that reading, and a recording writes it whole.
class LatchedJoystick : public Joystick {
public:
  explicit LatchedJoystick(Joystick& device) : device_(device) {}
  void sample();
  const JoyReading& reading() const { return now_; }
  bool present() override { return device_.present(); }
  uint8_t buttons() override { return now_.buttons; }
  void axes(int* x, int* y) override {
    *x = now_.x;
    *y = now_.y;
  }
  uint16_t pad() override { return pad_; }
  uint16_t bound_actions() override { return bound_; }

private:
  Joystick& device_;
  JoyReading now_;
  uint16_t pad_ = 0;
  uint16_t bound_ = 0;
};

struct ReplayJoy {
  int64_t frame;
  JoyReading reading;
};

// The joystick of a replay: present when the file has joystick lines,
// reporting from each line's frame on what it says.
class ReplayJoystick : public Joystick {
public:
  explicit ReplayJoystick(std::vector<ReplayJoy> events) : events_(std::move(events)) {}
  // Before the handler of `frame`.
  void advance(int64_t frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) now_ = events_[next_++].reading;
  }
  bool present() override { return !events_.empty(); }
  const JoyReading& reading() const { return now_; }
  uint8_t buttons() override { return now_.buttons; }
  void axes(int* x, int* y) override {
    *x = now_.x;
    *y = now_.y;
  }

private:
  std::vector<ReplayJoy> events_;
  size_t next_ = 0;
  JoyReading now_;
};

}  // namespace vs
