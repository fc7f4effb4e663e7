// The window's presentation without a window: the conversion of a picture
// through the colour registers (the vector form against the scalar one)
// and the frame pacer's deadlines on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/dac_picture.h"
#include "platform/pacing.h"

namespace vs {
namespace {

TEST(Presentation, DacLevelsScaleToFullColours) {
  std::vector<uint8_t> dac(768, 0);
  dac[3] = 63, dac[4] = 32, dac[5] = 1;        // colour 1
  dac[6] = 64 + 63, dac[7] = 255, dac[8] = 0;  // colour 2: only six bits count
  uint32_t lut[256];
  dac_colours(dac.data(), lut);
  EXPECT_EQ(lut[0], 0xFF000000u);
  EXPECT_EQ(lut[1], 0xFFFF8104u);  // 63 -> 255, 32 -> 129, 1 -> 4
  EXPECT_EQ(lut[2], 0xFFFFFF00u);
}

TEST(Presentation, VectorConversionMatchesTheScalarOne) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 4; ++round) {
    std::vector<uint8_t> pixels(640 * 512), dac(768);
    for (auto& p : pixels) p = static_cast<uint8_t>(round == 3 ? 255 - (&p - pixels.data()) % 3 : byte(rng));
    for (auto& d : dac) d = static_cast<uint8_t>(byte(rng));
    uint32_t lut[256];
    dac_colours(dac.data(), lut);
    const int pitch = 2560 + 64 * round;  // textures may pad their rows
    std::vector<uint8_t> a(static_cast<size_t>(pitch) * 480, 0xAB), b = a;
    convert_picture(pixels.data(), lut, a.data(), pitch);
    convert_picture_scalar(pixels.data(), lut, b.data(), pitch);
    ASSERT_EQ(a, b) << "round " << round;
  }
}

using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(Presentation, PacerDeadlinesCarryTheRemainderOfASixtieth) {
  FramePacer pacer;
  const PaceClock::time_point t0{};
  const auto first = pacer.deadline(t0);
  EXPECT_EQ(first, t0);                                        // the first frame is shown as soon as it is ready
  const auto second = pacer.deadline(t0 + microseconds(300));  // a period on, give or take the carry
  EXPECT_GE(second - first, kFramePeriod);
  EXPECT_LE(second - first, kFramePeriod + std::chrono::nanoseconds(1));
  PaceClock::time_point now = second + microseconds(300);  // the frame's work
  PaceClock::time_point last = first;
  for (int n = 3; n <= 61; ++n) {
    last = pacer.deadline(now);
    now = last + microseconds(300);
  }
  // 60 periods after the first deadline: exactly one second, no drift.
  EXPECT_EQ(last - first, std::chrono::seconds(1));
}

TEST(Presentation, PacerNeverBurstsAfterAStall) {
  FramePacer pacer;
  PaceClock::time_point now{};
  std::vector<PaceClock::time_point> shown;
  for (int n = 1; n <= 40; ++n) {
    const auto d = pacer.deadline(now);
    // Presented when both are reached; the wait for frame 30 stalls 200 ms.
    const auto at = std::max(d, now) + (n == 30 ? milliseconds(200) : microseconds(0));
    pacer.shown(at);
    shown.push_back(at);
    // Frame 10 stalls for 70 ms, frame 20 runs a little over its period.
    now = at + (n == 10 ? milliseconds(70) : n == 20 ? microseconds(17500) : microseconds(500));
  }
  for (size_t i = 1; i < shown.size(); ++i)
    EXPECT_GE(shown[i] - shown[i - 1], kFramePeriod) << "between presents " << i << " and " << i + 1;
}

// A hand-over more than a millisecond after its deadline (the process
// waited for a processor) starts the count again from it, so the next
// frame is a whole period later instead of early; a smaller lateness keeps
// the grid of deadlines.
TEST(Presentation, PacerCountsAgainFromAHandOverThatWokeLate) {
  FramePacer pacer;
  const PaceClock::time_point t0{};
  const auto one_period = [](PaceClock::duration d) {
    return d >= kFramePeriod && d <= kFramePeriod + std::chrono::nanoseconds(1);
  };
  const auto d1 = pacer.deadline(t0);
  pacer.handed_over(d1, d1);
  const auto d2 = pacer.deadline(d1 + microseconds(300));
  EXPECT_TRUE(one_period(d2 - d1));
  const auto late = d2 + milliseconds(5);
  pacer.handed_over(d2, late);
  const auto d3 = pacer.deadline(late + microseconds(300));
  EXPECT_TRUE(one_period(d3 - late)) << "the next frame comes a period after the late one";
  pacer.handed_over(d3, d3 + microseconds(500));
  const auto d4 = pacer.deadline(d3 + microseconds(800));
  EXPECT_TRUE(one_period(d4 - d3)) << "half a millisecond late keeps the deadlines";
}

}  // namespace
}  // namespace vs
