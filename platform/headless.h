// The headless machine: no window, no joystick, no mouse. Frames run as
// fast as they can; what they show is only seen through traces and shots.
#pragma once

#include "platform/devices.h"

namespace vs {

class HeadlessDisplay : public Display {
public:
  void waitvsync() override {}
  void present(const uint8_t*, const uint8_t*) override {}
};

class NoKeys : public KeySource {
public:
  bool pump(int64_t, void (*)(void*, uint8_t), void*) override { return true; }
};

}  // namespace vs
