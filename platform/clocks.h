// The frame loop's clock, in ticks of the PC's interval timer (1193180 per
// second), 0 at its first reading.
#pragma once

#include <cstdint>

#include "platform/devices.h"

namespace vs {

constexpr uint64_t PIT_HZ = 1193180;

// Ticks of frame n's reading on a clock that runs exactly 60 frames per
// second: (n - 1) * 1193180 / 60, the remainder carried, not rounded away.
constexpr uint64_t frame_ticks(uint64_t n) { return n == 0 ? 0 : (n - 1) * PIT_HZ / 60; }

// The game's clock in every run: the k-th reading returns frame_ticks(k), as
// if each frame lasted exactly a sixtieth of a second. Headless runs go as
// fast as they can on it; windowed runs are paced to it from the real clock
// by the display, so it keeps real time while frames keep up, and a stall
// pauses the game rather than making the enemy schedule skip ahead. Either
// way a run depends only on its key bytes, so a recording replays exactly.
class VirtualClock : public Clock {
public:
  uint64_t ticks() override { return frame_ticks(++readings_); }

private:
  uint64_t readings_ = 0;
};

}  // namespace vs
