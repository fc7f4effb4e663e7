#include "sound/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vs {

namespace {

constexpr int64_t CEILING = 32766;       // where a limited peak lands: never at the range's ends
constexpr double RELEASE_SECONDS = 0.2;  // from no gain back to unity

int64_t scaled(int64_t x, int32_t gain) { return (x * gain) >> 15; }

// A sum at either end of the range counts as clipped: nothing the limiter
// lets through ever sits there.
bool outside(int64_t x) { return x >= 32767 || x <= -32768; }

}  // namespace

void Limiter::set_rate(int rate) {
  const double frames = std::max(1.0, rate * RELEASE_SECONDS);
  release_ = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(UNITY / frames)));
}

void Limiter::apply(const int32_t* sum, int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    const int64_t l = sum[2 * i], r = sum[2 * i + 1];
    if (outside(scaled(l, gain_)) || outside(scaled(r, gain_))) {
      // The largest gain that brings this frame's peak to the ceiling.
      const int64_t peak = std::max(std::llabs(l), std::llabs(r));
      gain_ = static_cast<int32_t>(std::max<int64_t>(0, ((CEILING + 1) << 15) / peak - 1));
    }
    out[2 * i] = static_cast<int16_t>(std::clamp<int64_t>(scaled(l, gain_), -32768, 32767));
    out[2 * i + 1] = static_cast<int16_t>(std::clamp<int64_t>(scaled(r, gain_), -32768, 32767));
    if (gain_ < UNITY) gain_ = std::min(UNITY, gain_ + release_);
  }
}

}  // namespace vs
