// The last step of the mix: sums inside the 16-bit range pass unchanged,
// peaks beyond it are brought in without touching the limit, and the gain
// comes back to unity.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/limiter.h"

namespace vs {
namespace {

// A stereo sine of `amp` (may exceed the 16-bit range) at 440 Hz.
std::vector<int32_t> sine(int frames, int rate, double amp) {
  std::vector<int32_t> s(2 * static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto v = static_cast<int32_t>(std::lround(amp * std::sin(2 * M_PI * 440.0 * i / rate)));
    s[2 * static_cast<size_t>(i)] = v;
    s[2 * static_cast<size_t>(i) + 1] = -v / 2;
  }
  return s;
}

std::vector<int16_t> limited(const std::vector<int32_t>& sum, int rate, int block) {
  Limiter lim;
  lim.set_rate(rate);
  const int frames = static_cast<int>(sum.size() / 2);
  std::vector<int16_t> out(sum.size());
  for (int at = 0; at < frames; at += block)
    lim.apply(sum.data() + 2 * at, out.data() + 2 * at, std::min(block, frames - at));
  return out;
}

TEST(Limiter, LeavesEverySumInsideTheRangeBitForBit) {
  for (const int rate : {5000, 11000, 44100}) {
    auto sum = sine(rate, rate, 32765.0);
    sum[10] = -32767;
    sum[11] = 32766;
    const auto out = limited(sum, rate, 256);
    for (size_t i = 0; i < sum.size(); ++i) ASSERT_EQ(out[i], sum[i]) << "rate " << rate << " sample " << i;
  }
}

TEST(Limiter, BringsPeaksInWithoutReachingTheLimit) {
  for (const double amp : {32767.0, 32768.0, 40000.0, 300000.0, 2.0e9}) {
    const auto out = limited(sine(5000, 5000, amp), 5000, 83);
    for (const int16_t x : out) {
      ASSERT_LT(x, 32767) << "amplitude " << amp;
      ASSERT_GT(x, -32768) << "amplitude " << amp;
    }
  }
}

TEST(Limiter, GainReturnsToUnityAfterTheLoudPart) {
  const int rate = 5000;
  auto sum = sine(rate, rate, 60000.0);    // one loud second
  auto quiet = sine(rate, rate, 10000.0);  // then a quiet one
  sum.insert(sum.end(), quiet.begin(), quiet.end());
  const auto out = limited(sum, rate, 256);
  // A quarter second after the loud part the quiet one is untouched.
  for (size_t i = 2 * static_cast<size_t>(rate + rate / 4); i < sum.size(); ++i) ASSERT_EQ(out[i], sum[i]) << i;
  // and the loud part was turned down, not cut: its peaks sit near the top.
  int16_t top = 0;
  for (size_t i = 0; i < 2 * static_cast<size_t>(rate); ++i) top = std::max(top, out[i]);
  EXPECT_GT(top, 30000);
}

TEST(Limiter, TheSameWhateverTheBlockSize) {
  const auto sum = sine(3000, 5000, 90000.0);
  const auto whole = limited(sum, 5000, 3000);
  for (const int block : {1, 83, 84, 256}) EXPECT_EQ(limited(sum, 5000, block), whole) << "block " << block;
}

}  // namespace
}  // namespace vs
