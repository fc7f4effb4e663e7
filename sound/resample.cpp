#include "sound/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vs {
namespace {

constexpr int kHalfTaps = 24;        // zero crossings on each side, at the lower rate
constexpr double kBeta = 8.0;        // Kaiser window shape: about 80 dB stop band
constexpr double kPassband = 0.92;   // cutoff as a share of the lower Nyquist

double bessel_i0(double x) {
  double sum = 1, term = 1;
  for (int k = 1; k < 30; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

double sinc(double x) {
  if (std::abs(x) < 1e-9) return 1;
  const double px = std::numbers::pi * x;
  return std::sin(px) / px;
}

// The Kaiser window over [0, 1], tabulated: evaluating the Bessel
// function for every tap made start-up slow.
constexpr int kWindowSteps = 4096;

struct Window {
  Window() {
    const double i0_beta = bessel_i0(kBeta);
    for (int i = 0; i <= kWindowSteps; ++i) {
      const double t = static_cast<double>(i) / kWindowSteps;
      table[static_cast<size_t>(i)] = bessel_i0(kBeta * std::sqrt(std::max(0.0, 1 - t * t))) / i0_beta;
    }
  }
  double at(double t) const {  // t in [-1, 1]
    const double x = std::abs(t) * kWindowSteps;
    const int i = static_cast<int>(x);
    if (i >= kWindowSteps) return 0;
    const double f = x - i;
    return table[static_cast<size_t>(i)] * (1 - f) + table[static_cast<size_t>(i + 1)] * f;
  }
  std::array<double, kWindowSteps + 1> table{};
};

}  // namespace

std::vector<uint8_t> resample_u8(const uint8_t* in, size_t n, int from_rate, int to_rate) {
  if (n == 0 || from_rate <= 0 || to_rate <= 0) return {};
  const double step = static_cast<double>(from_rate) / to_rate;      // input samples per output
  const double cutoff = kPassband * std::min(1.0, 1.0 / step);       // in input-rate Nyquist units
  const double radius = kHalfTaps / cutoff;                          // input samples on each side
  static const Window window;
  const size_t out_n = static_cast<size_t>((static_cast<unsigned long long>(n) * to_rate + from_rate - 1) / from_rate);
  std::vector<uint8_t> out(out_n);
  for (size_t j = 0; j < out_n; ++j) {
    const double t = j * step;
    const long first = static_cast<long>(std::ceil(t - radius));
    const long last = static_cast<long>(std::floor(t + radius));
    double acc = 0;  // beyond the ends the effect is silence
    for (long k = std::max(first, 0L); k <= std::min(last, static_cast<long>(n) - 1); ++k) {
      const double d = k - t;
      const double w = cutoff * sinc(cutoff * d) * window.at(d / radius);
      acc += w * (in[k] - 128);
    }
    const long q = std::lround(acc) + 128;
    out[j] = static_cast<uint8_t>(std::clamp(q, 0L, 255L));
  }
  return out;
}

}  // namespace vs
