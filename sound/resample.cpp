#include "sound/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace vs {
namespace {

constexpr int HALF_TAPS = 24;      // zero crossings on each side, at the lower rate
constexpr double BETA = 8.0;       // Kaiser window shape: about 80 dB stop band
constexpr double PASSBAND = 0.92;  // cutoff as a share of the lower Nyquist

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
constexpr int WINDOW_STEPS = 4096;

struct Window {
  Window() {
    const double i0_beta = bessel_i0(BETA);
    for (int i = 0; i <= WINDOW_STEPS; ++i) {
      const double t = static_cast<double>(i) / WINDOW_STEPS;
      table[static_cast<size_t>(i)] = bessel_i0(BETA * std::sqrt(std::max(0.0, 1 - t * t))) / i0_beta;
    }
  }
  double at(double t) const {  // t in [-1, 1]
    const double x = std::abs(t) * WINDOW_STEPS;
    const int i = static_cast<int>(x);
    if (i >= WINDOW_STEPS) return 0;
    const double f = x - i;
    return table[static_cast<size_t>(i)] * (1 - f) + table[static_cast<size_t>(i + 1)] * f;
  }
  std::array<double, WINDOW_STEPS + 1> table{};
};

// The shape of one conversion: step, cutoff and reach of the kernel.
struct Shape {
  Shape(int from_rate, int to_rate)
      : step(static_cast<double>(from_rate) / to_rate),  // input samples per output
        cutoff(PASSBAND * std::min(1.0, 1.0 / step)),    // in input-rate Nyquist units
        radius(HALF_TAPS / cutoff) {}                    // input samples on each side
  double step, cutoff, radius;
  double weight(const Window& window, double d) const { return cutoff * sinc(cutoff * d) * window.at(d / radius); }
  long first(size_t j) const { return static_cast<long>(std::ceil(static_cast<double>(j) * step - radius)); }
  long last(size_t j) const { return static_cast<long>(std::floor(static_cast<double>(j) * step + radius)); }
};

const Window& window() {
  static const Window w;
  return w;
}

size_t out_length(size_t n, int from_rate, int to_rate) {
  return static_cast<size_t>((static_cast<unsigned long long>(n) * to_rate + from_rate - 1) / from_rate);
}

uint8_t to_u8(double acc) {
  const long q = std::lround(acc) + 128;
  return static_cast<uint8_t>(std::clamp(q, 0L, 255L));
}

// Output sample j as the kernel's definition has it: every tap computed
// from its distance, the taps summed from the left.
uint8_t direct_sample(const Shape& sh, const uint8_t* in, size_t n, size_t j) {
  const double t = static_cast<double>(j) * sh.step;
  double acc = 0;  // beyond the ends the effect is silence
  const long last = std::min(sh.last(j), static_cast<long>(n) - 1);
  for (long k = std::max(sh.first(j), 0L); k <= last; ++k) acc += sh.weight(window(), k - t) * (in[k] - 128);
  return to_u8(acc);
}

// The kernel tabulated by phase. Output j = m * phases + r sits at input
// position m * advance + r * step, so its taps are those of output r moved
// by m * advance samples: 11000 to 5000 Hz has five phases. Each row is
// padded with zero weights to the same length (adding 0 leaves a sum as
// it is), and the taps are still summed from the left, so every output is
// the sum the direct form computes, up to the last bit of a weight.
struct Kernel {
  size_t phases = 0;
  long advance = 0;  // input samples per cycle of phases
  long taps = 0;
  std::vector<long> first;  // per phase: the first tap of output r
  std::vector<long> count;  // per phase: its number of taps
  std::vector<double> w;    // phases x taps

  Kernel(const Shape& sh, size_t phase_count, long cycle) : phases(phase_count), advance(cycle) {
    first.resize(phases);
    count.resize(phases);
    for (size_t r = 0; r < phases; ++r) {
      first[r] = sh.first(r);
      count[r] = sh.last(r) - first[r] + 1;
      taps = std::max(taps, count[r]);
    }
    w.assign(phases * static_cast<size_t>(taps), 0.0);
    for (size_t r = 0; r < phases; ++r) {
      const double t = static_cast<double>(r) * sh.step;
      for (long i = 0; i < count[r]; ++i)
        w[r * static_cast<size_t>(taps) + static_cast<size_t>(i)] = sh.weight(window(),
                                                                              static_cast<double>(first[r] + i) - t);
    }
  }
};

// How many outputs are summed side by side: independent sums keep the
// floating-point units busy while each sum keeps its own order.
constexpr size_t LANES = 4;

}  // namespace

std::vector<uint8_t> resample_u8_direct(const uint8_t* in, size_t n, int from_rate, int to_rate) {
  if (n == 0 || from_rate <= 0 || to_rate <= 0) return {};
  const Shape sh(from_rate, to_rate);
  std::vector<uint8_t> out(out_length(n, from_rate, to_rate));
  for (size_t j = 0; j < out.size(); ++j) out[j] = direct_sample(sh, in, n, j);
  return out;
}

std::vector<uint8_t> resample_u8(const uint8_t* in, size_t n, int from_rate, int to_rate) {
  if (n == 0 || from_rate <= 0 || to_rate <= 0) return {};
  const Shape sh(from_rate, to_rate);
  const size_t out_n = out_length(n, from_rate, to_rate);
  const int g = std::gcd(from_rate, to_rate);
  // A table is worth building only when its phases repeat in this effect
  // and it stays small (a few MB at most).
  const size_t phases = static_cast<size_t>(to_rate / g);
  if (phases > out_n || phases * static_cast<size_t>(2 * sh.radius + 2) > (1u << 19))
    return resample_u8_direct(in, n, from_rate, to_rate);
  const Kernel kern(sh, phases, from_rate / g);
  std::vector<uint8_t> out(out_n);
  const auto taps = static_cast<size_t>(kern.taps);
  // The input as signed levels, so the tap loop has no conversion in it:
  // a window of it per block of outputs, so a long effect needs no copy of
  // its own size.
  constexpr size_t BLOCK = 4096;
  std::vector<double> x;
  for (size_t j0 = 0; j0 < out_n; j0 += BLOCK) {
    const size_t j1 = std::min(out_n, j0 + BLOCK);
    const long lo = std::max(0L, sh.first(j0));
    const long hi = std::min(static_cast<long>(n), sh.last(j1 - 1) + kern.taps + 1);
    x.resize(static_cast<size_t>(std::max(0L, hi - lo)));
    for (long k = lo; k < hi; ++k) x[static_cast<size_t>(k - lo)] = in[k] - 128;
    size_t j = j0;
    while (j < j1) {
      // Lanes whose taps all lie inside the window (padding included) and
      // where the table's tap range is the one the direct form would take.
      bool inside = j + LANES <= j1;
      const double* row[LANES];
      const double* src[LANES];
      for (size_t l = 0; inside && l < LANES; ++l) {
        const size_t jj = j + l;
        const size_t r = jj % kern.phases;
        const long f = static_cast<long>(jj / kern.phases) * kern.advance + kern.first[r];
        inside = f >= lo && f + kern.taps <= hi && f == sh.first(jj) && sh.last(jj) == f + kern.count[r] - 1;
        row[l] = kern.w.data() + r * taps;
        src[l] = x.data() + (inside ? f - lo : 0);
      }
      if (!inside) {
        out[j] = direct_sample(sh, in, n, j);
        ++j;
        continue;
      }
      double acc[LANES] = {};
      for (size_t i = 0; i < taps; ++i)
        for (size_t l = 0; l < LANES; ++l) acc[l] += row[l][i] * src[l][i];
      for (size_t l = 0; l < LANES; ++l) out[j + l] = to_u8(acc[l]);
      j += LANES;
    }
  }
  return out;
}

}  // namespace vs
