// A peak limiter for the last step of the mix, where the 32-bit sum becomes
// 16-bit output. As long as every sum stays strictly inside the 16-bit
// range it is the identity, bit for bit; a peak that would reach or leave
// it lowers the gain at
// once, just enough (both channels alike), and the gain then returns to
// unity over at most a fifth of a second. Instant attack with no look-ahead
// keeps the output undelayed, so the mix is the same whatever the size of
// the blocks it is rendered in.
#pragma once

#include <cstdint>

namespace vs {

class Limiter {
public:
  static constexpr int32_t UNITY = 1 << 15;  // gain 1.0 in Q15

  // The release's pace follows the output rate.
  void set_rate(int rate);
  void reset() { gain_ = UNITY; }
  // `frames` interleaved stereo sums to 16-bit output.
  void apply(const int32_t* sum, int16_t* out, int frames);
  int32_t gain() const { return gain_; }

private:
  int32_t gain_ = UNITY;
  int32_t release_ = 1;  // gain regained per frame
};

}  // namespace vs
