// Frame pacing where the caller is woken at the display's own rate, as a
// browser's animation frames are: at each wake-up, how many frames of the
// 60 Hz clock are due. A 120 Hz or 144 Hz display still gets 60 game
// frames a second, a 30 Hz one two a wake-up.
#pragma once

#include <cstdint>

namespace vs {

class WakeupPacer {
public:
  static constexpr double FRAME_MS = 1000.0 / 60.0;
  // Behind by more than this (a hidden tab, a stall), the game holds still
  // and carries on where it was instead of racing to catch up, as the
  // desktop's window does.
  static constexpr double MAX_LAG_MS = 100.0;
  // At most this many frames at one wake-up.
  static constexpr int MAX_FRAMES = 4;

  // Frames to run at a wake-up at `now_ms` (a monotonic clock), counted as
  // run. A frame counts as due a quarter period early: a 60 Hz display's
  // wake-ups may then come 4 ms early or late without skipping or doubling
  // one, and a 120 Hz display's fall 4 ms clear of every frame boundary
  // (half a period would put each boundary right on a wake-up).
  int due(double now_ms) {
    if (frames_ == 0 || now_ms - (origin_ + frames_ * FRAME_MS) > MAX_LAG_MS) origin_ = now_ms - frames_ * FRAME_MS;
    int n = 0;
    while (n < MAX_FRAMES && frames_ < (now_ms - origin_) / FRAME_MS + 0.25) {
      ++frames_;
      ++n;
    }
    return n;
  }

private:
  double origin_ = 0;   // clock time of frame 1
  int64_t frames_ = 0;  // frames counted so far
};

}  // namespace vs
