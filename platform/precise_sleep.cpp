// The pacer's sleep with the system's timer (Linux and other POSIX
// systems; win_precise_sleep.cpp is Windows').
#include <thread>

#include "platform/pacing.h"

#if defined(__linux__)
#include <cerrno>

#include <sys/prctl.h>
#include <time.h>
#endif

namespace vs {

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
