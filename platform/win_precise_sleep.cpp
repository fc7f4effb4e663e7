// The pacer's sleep on Windows: a high-resolution waitable timer where the
// system has one (Windows 10 1803 and later), otherwise a plain waitable
// timer with the system's timer set to 1 ms (timeBeginPeriod), since the
// default 15.6 ms tick would blur every frame boundary.
#include <windows.h>
#include <timeapi.h>

#include <thread>

#include "platform/pacing.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace vs {

namespace {
// One timer for the thread that paces the frames, made at its first sleep.
class FrameTimer {
public:
  FrameTimer() {
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (timer_ == nullptr) timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
  ~FrameTimer() {
    if (timer_ != nullptr) CloseHandle(timer_);
  }
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;
  // False when there is no timer or it cannot be set.
  bool wait(std::chrono::nanoseconds d) {
    if (timer_ == nullptr) return false;
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(d.count() / 100);  // relative, in 100 ns units
    if (!SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) return false;
    return WaitForSingleObject(timer_, INFINITE) == WAIT_OBJECT_0;
  }

private:
  HANDLE timer_ = nullptr;
};
}  // namespace

void sleep_until(PaceClock::time_point t) {
  thread_local FrameTimer timer;
  // The timer counts in system time, the deadline in steady_clock's: the
  // wait is cut to what remains, and a wake-up a little early sleeps again.
  for (auto now = PaceClock::now(); now < t; now = PaceClock::now()) {
    if (!timer.wait(t - now)) {
      std::this_thread::sleep_until(t);
      return;
    }
  }
}

void precise_timer() { timeBeginPeriod(1); }

}  // namespace vs
