// The two clocks of the frame loop, both in ticks of the PC's interval
// timer (1193180 per second) and both 0 at their first reading.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/devices.h"

namespace vs {

constexpr uint64_t PIT_HZ = 1193180;

// Ticks of frame n's reading on a clock that runs exactly 60 frames per
// second: (n - 1) * 1193180 / 60, the remainder carried, not rounded away.
constexpr uint64_t frame_ticks(uint64_t n) { return n == 0 ? 0 : (n - 1) * PIT_HZ / 60; }

// Headless runs: the k-th reading returns frame_ticks(k), as if each frame
// lasted exactly a sixtieth of a second.
class VirtualClock : public Clock {
public:
  uint64_t ticks() override { return frame_ticks(++readings_); }

private:
  uint64_t readings_ = 0;
};

// Windowed runs: the monotonic system clock, scaled.
class RealClock : public Clock {
public:
  uint64_t ticks() override {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
      origin_ = now;
      started_ = true;
    }
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - origin_).count();
    return static_cast<uint64_t>(ns) / 1000 * PIT_HZ / 1000000;
  }

private:
  bool started_ = false;
  std::chrono::steady_clock::time_point origin_{};
};

}  // namespace vs
