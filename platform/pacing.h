// The window's frame pacing: one frame every sixtieth of a second from the
// monotonic clock, slept to (never spun), with no burst after a stall.
#pragma once

#include <chrono>
#include <cstdint>

namespace vs {

using PaceClock = std::chrono::steady_clock;

constexpr PaceClock::duration kFramePeriod = std::chrono::nanoseconds(1'000'000'000LL / 60);

class FramePacer {
public:
  // When the frame that is ready at `now` should be presented: the first
  // one at once (nothing came before it), then one a period. Deadlines
  // are counted from an origin, so the remainder of 1/60 s is carried. A
  // frame that is ready only after its deadline (a stall, a dragged
  // window, a slow frame) is presented at once and the count starts again
  // from it: the next one comes a whole period later, never in a burst to
  // catch up (the game's clock counts frames, so it simply pauses).
  // Never less than a period after the previous frame was let through
  // (see shown), also when the stall came while waiting.
  PaceClock::time_point deadline(PaceClock::time_point now);
  // The frame due at `due` (the last deadline) was handed over at `at`:
  // more than WOKE_LATE after it (the sleep woke late, or the process
  // waited for a processor), the count starts again from `at`, so the next
  // frame still comes a whole period later rather than early to catch up.
  static constexpr PaceClock::duration WOKE_LATE = std::chrono::milliseconds(1);
  void handed_over(PaceClock::time_point due, PaceClock::time_point at);
  // The time the frame actually reached the display (after a stall in the
  // wait or in the presentation itself).
  void shown(PaceClock::time_point at) { shown_ = at; }

private:
  PaceClock::time_point origin_{};
  PaceClock::time_point shown_{};
  int64_t frames_ = 0;
  bool started_ = false;
};

// Sleeps until `t` on the monotonic clock with the timer's full
// resolution (an absolute wake-up, so a late start never adds up).
void sleep_until(PaceClock::time_point t);
// Asks the system for wake-ups as precise as it can give (the default
// timer slack of 50 us would blur every frame boundary).
void precise_timer();

}  // namespace vs
