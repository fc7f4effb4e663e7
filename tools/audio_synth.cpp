/*
 * Implements the kit's signal path: noise and filters work one sample at a time, while fades,
 * levels and the 8-bit conversion work on a whole Wave. Filters remember past samples between
 * calls to run, so a new sound needs a reset, which Filter::apply does itself.
 */
#include "tools/audio_synth.h"

#include <algorithm>
#include <cmath>

namespace vs::pack::synth {

double Rng::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits divided by 2^24 stay below 1. The state never becomes zero, where xorshift
  // would stick, because the constructor rules out a zero seed.
  return static_cast<double>(state_ >> 8) / 16777216.0;
}

double Biquad::run(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  // The older value must be moved first, or both would end up the same.
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

namespace {

struct Prewarp {
  double cosw, alpha;
};

// Terms shared by the three filter shapes. fc must lie between 0 and half the rate, and q above 0.
Prewarp prewarp(double fc, double q, double rate) {
  const double w = 2.0 * PI * fc / rate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

// Dividing by a0 here spares run that division on every sample.
Biquad normalized(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
  return f;
}

// Q of section k of a Butterworth filter of the given even order.
double butterworth_q(int order, int k) { return 1.0 / (2.0 * std::cos(PI * (2.0 * k + 1.0) / (2.0 * order))); }

}  // namespace

Biquad Biquad::lowpass(double fc, double q, double rate) {
  const auto [c, a] = prewarp(fc, q, rate);
  return normalized((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highpass(double fc, double q, double rate) {
  const auto [c, a] = prewarp(fc, q, rate);
  return normalized((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandpass(double fc, double q, double rate) {
  const auto [c, a] = prewarp(fc, q, rate);
  // The gain at fc is 1 whatever the q, so a narrower band does not get louder at its centre.
  return normalized(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

Filter Filter::lowpass(int order, double fc, double rate) {
  Filter f;
  // Each section covers two orders. Order 4 gives two sections with Q 0.54 and 1.31, which
  // together are flat up to the cutoff.
  for (int k = 0; k < order / 2; ++k) f.stages_.push_back(Biquad::lowpass(fc, butterworth_q(order, k), rate));
  return f;
}

Filter Filter::highpass(int order, double fc, double rate) {
  Filter f;
  for (int k = 0; k < order / 2; ++k) f.stages_.push_back(Biquad::highpass(fc, butterworth_q(order, k), rate));
  return f;
}

Filter Filter::bandpass(double fc, double q, double rate) {
  Filter f;
  f.stages_.push_back(Biquad::bandpass(fc, q, rate));
  return f;
}

Filter& Filter::then(const Filter& next) {
  stages_.insert(stages_.end(), next.stages_.begin(), next.stages_.end());
  return *this;
}

double Filter::run(double x) {
  for (auto& s : stages_) x = s.run(x);
  return x;
}

void Filter::reset() {
  for (auto& s : stages_) s.reset();
}

void Filter::apply(Wave& w) {
  reset();
  for (auto& x : w) x = run(x);
}

// Topology-preserving form: stays stable while the cutoff moves.
Svf::Out Svf::run(double x, double fc, double q, double rate) {
  // The cap keeps the tangent's argument below a quarter turn, where it would run off to infinity.
  const double g = std::tan(PI * std::min(fc, 0.45 * rate) / rate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  // The two integrator states carry over to the next sample; they do not depend on the cutoff,
  // which may therefore change between calls.
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  return {v2, v1, x - k * v1 - v2};
}

double decay(double t, double tau) { return std::exp(-t / tau); }

double rise(double t, double length) {
  // Tested before the division, so a zero length is harmless.
  if (t <= 0) return 0;
  if (t >= length) return 1;
  return 0.5 - 0.5 * std::cos(PI * t / length);
}

void fade_edges(Wave& w, int in, int out) {
  const int n = static_cast<int>(w.size());
  in = std::min(in, n);
  out = std::min(out, n);
  // Over 4 samples the factors are 0, 0.15, 0.5 and 0.85. Where the two fades overlap in a short
  // sound, both apply.
  for (int i = 0; i < in; ++i) w[i] *= rise(i, in);
  for (int i = 0; i < out; ++i) w[n - 1 - i] *= rise(i, out);
}

double peak(const Wave& w) {
  double p = 0;
  for (const double x : w) p = std::max(p, std::abs(x));
  return p;
}

double rms(const Wave& w) {
  double sum = 0;
  for (const double x : w) sum += x * x;
  return w.empty() ? 0 : std::sqrt(sum / static_cast<double>(w.size()));
}

void normalize(Wave& w, double target_peak) {
  const double p = peak(w);
  // A silent or empty wave has no peak to scale by and stays as it is.
  if (p <= 0) return;
  const double g = target_peak / p;
  for (auto& x : w) x *= g;
}

// The output stays within 1 / drive, so a drive of 2 limits it to 0.5.
double soft_clip(double x, double drive) { return std::tanh(drive * x) / drive; }

std::vector<uint8_t> to_unsigned8(const Wave& w) {
  std::vector<uint8_t> r(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    // Scaling by 127 keeps both sides equal: -1, 0 and 1 become 1, 128 and 255.
    const long v = std::lround(std::clamp(w[i], -1.0, 1.0) * 127.0);
    r[i] = static_cast<uint8_t>(128 + v);
  }
  return r;
}

std::vector<int8_t> to_signed8(const Wave& w) {
  std::vector<int8_t> r(w.size());
  for (size_t i = 0; i < w.size(); ++i) r[i] = static_cast<int8_t>(std::lround(std::clamp(w[i], -1.0, 1.0) * 127.0));
  return r;
}

}  // namespace vs::pack::synth
