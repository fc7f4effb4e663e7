#include "platform/pacing.h"

#include <algorithm>

namespace vs {

PaceClock::time_point FramePacer::deadline(PaceClock::time_point now) {
  const auto offset = [](int64_t n) { return std::chrono::nanoseconds(n * 1'000'000'000LL / 60); };
  if (!started_) {  // the very first frame: shown as soon as it is ready
    started_ = true;
    origin_ = now - offset(1);
    frames_ = 1;
    return now;
  }
  if (frames_ == 0) {  // after a late frame: the count starts one period on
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

void FramePacer::handed_over(PaceClock::time_point due, PaceClock::time_point at) {
  if (at - due > WOKE_LATE) origin_ = at - std::chrono::nanoseconds(frames_ * 1'000'000'000LL / 60);
}

}  // namespace vs
