// A small synthesis kit for the data pack's sounds: fixed-seed noise,
// filters, envelopes and the conversions to 8-bit sample data. Everything
// is plain arithmetic on doubles, so two runs give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace vs::pack::synth {

using Wave = std::vector<double>;
constexpr double PI = 3.14159265358979323846;

// xorshift32 with a fixed seed: reproducible noise.
class Rng {
public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
  double uniform();                                 // [0, 1)
  double noise() { return 2.0 * uniform() - 1.0; }  // [-1, 1)

private:
  uint32_t state_;
};

// One second-order section (the usual cookbook forms).
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double run(double x);
  void reset() { x1 = x2 = y1 = y2 = 0; }
  static Biquad lowpass(double fc, double q, double rate);
  static Biquad highpass(double fc, double q, double rate);
  static Biquad bandpass(double fc, double q, double rate);
};

// Butterworth low- or high-pass of even order as a cascade of sections.
class Filter {
public:
  static Filter lowpass(int order, double fc, double rate);
  static Filter highpass(int order, double fc, double rate);
  static Filter bandpass(double fc, double q, double rate);
  Filter& then(const Filter& next);  // appends the sections of `next`

  double run(double x);
  void reset();
  void apply(Wave& w);  // in place, starting from rest

private:
  std::vector<Biquad> stages_;
};

// State-variable filter whose cutoff may change every sample (sweeps).
class Svf {
public:
  struct Out {
    double low, band, high;
  };
  Out run(double x, double fc, double q, double rate);

private:
  double ic1_ = 0, ic2_ = 0;
};

// Envelope pieces, t and lengths in seconds.
double decay(double t, double tau);    // exp(-t / tau)
double rise(double t, double length);  // raised cosine 0 -> 1, then 1
// Raised-cosine fades over the first `in` and the last `out` samples, so
// that a sound starts and ends exactly at silence.
void fade_edges(Wave& w, int in, int out);

double peak(const Wave& w);
double rms(const Wave& w);
void normalize(Wave& w, double target_peak);
// Soft saturation with unity slope at zero.
double soft_clip(double x, double drive);

// 8-bit sample data, x in [-1, 1]: unsigned with 128 as silence (WAV),
// signed (MOD).
std::vector<uint8_t> to_unsigned8(const Wave& w);
std::vector<int8_t> to_signed8(const Wave& w);

}  // namespace vs::pack::synth
