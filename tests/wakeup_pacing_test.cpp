// The browser's pacing: 60 game frames a second from wake-ups at the
// display's rate (the page's animation frames), with jitter and stalls.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/wakeup_pacing.h"

namespace vs {
namespace {

// Frames run at each of `n` wake-ups of a display at `hz`, each `jitter(i)`
// milliseconds off its slot.
template <class Jitter>
std::vector<int> run(double hz, int n, Jitter jitter) {
  WakeupPacer p;
  std::vector<int> due;
  for (int i = 0; i < n; ++i) due.push_back(p.due(1000.0 + i * 1000.0 / hz + jitter(i)));
  return due;
}

int total(const std::vector<int>& v) {
  int t = 0;
  for (int d : v) t += d;
  return t;
}

TEST(WakeupPacer, SixtyHertzWithJitterRunsOneFrameAtEveryWakeUp) {
  // Wake-ups up to 3.5 ms early or late, as a busy page's animation frames come.
  const auto due = run(60, 600, [](int i) { return ((i * 7919) % 8) - 3.5; });
  for (size_t i = 0; i < due.size(); ++i) ASSERT_EQ(due[i], 1) << "wake-up " << i;
}

TEST(WakeupPacer, FasterDisplaysStillGetSixtyFramesASecondEvenlySpread) {
  // A little jitter, as real wake-ups have; 120 Hz must alternate exactly.
  const auto jitter = [](int i) { return ((i * 7919) % 5) * 0.4 - 0.8; };
  const auto at120 = run(120, 1200, jitter);
  for (size_t i = 0; i < at120.size(); ++i) ASSERT_EQ(at120[i], i % 2 == 0 ? 1 : 0) << "wake-up " << i;
  for (const double hz : {144.0, 240.0}) {
    const auto due = run(hz, static_cast<int>(hz * 10), jitter);  // ten seconds
    EXPECT_NEAR(total(due), 600, 1) << hz << " Hz";
    int gap = 0;
    for (int d : due) {
      EXPECT_LE(d, 1) << hz << " Hz: never two frames at one wake-up";
      gap = d ? 0 : gap + 1;
      EXPECT_LE(gap, std::ceil(hz / 60)) << hz << " Hz: a frame is at most one wake-up late";
    }
  }
}

TEST(WakeupPacer, SlowerDisplayRunsTheFramesItMissed) {
  const auto due = run(30, 300, [](int) { return 0.0; });
  EXPECT_EQ(due[0], 1);
  for (size_t i = 1; i < due.size(); ++i) ASSERT_EQ(due[i], 2) << "wake-up " << i;
}

TEST(WakeupPacer, AfterAStallTheGameHoldsInsteadOfRacing) {
  WakeupPacer p;
  double t = 0;
  for (int i = 0; i < 60; ++i, t += WakeupPacer::FRAME_MS) ASSERT_EQ(p.due(t), 1);
  t += 2000;  // a hidden tab: no wake-ups for two seconds
  EXPECT_EQ(p.due(t), 1) << "one frame, not the 120 the clock would owe";
  for (int i = 0; i < 60; ++i) {
    t += WakeupPacer::FRAME_MS;
    ASSERT_EQ(p.due(t), 1) << "then one a period again";
  }
  // Late by less than the limit: the missed frames are made up, a few at a time.
  t += 50 + WakeupPacer::FRAME_MS;
  EXPECT_EQ(p.due(t), 4);
}

}  // namespace
}  // namespace vs
