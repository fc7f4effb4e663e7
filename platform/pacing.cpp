#include "platform/pacing.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <cerrno>

#include <sys/prctl.h>
#include <time.h>
#endif

namespace vs {

PaceClock::time_point FramePacer::deadline(PaceClock::time_point now) {
  const auto offset = [](int64_t n) { return std::chrono::nanoseconds(n * 1'000'000'000LL / 60); };
  if (frames_ == 0) {  // the first frame: the count starts one period on
    origin_ = now;
    frames_ = 1;
    return origin_ + offset(1);
  }
  const auto due = origin_ + offset(frames_ + 1);
  if (now > due) {  // late: shown as soon as may be, counted again from there
    origin_ = std::max(now, shown_ + kFramePeriod);
    frames_ = 0;
    return origin_;
  }
  ++frames_;
  return due;
}

void sleep_until(PaceClock::time_point t) {
#if defined(__linux__)
  // steady_clock is CLOCK_MONOTONIC on Linux.
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }  // interrupted by a signal: sleep on to the same instant
#else
  std::this_thread::sleep_until(t);
#endif
}

void precise_timer() {
#if defined(__linux__)
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

}  // namespace vs
