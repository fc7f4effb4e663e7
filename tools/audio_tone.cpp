/*
 * Builds a loop in three steps: fit_loop picks a length and cycle count, add_saw lists the
 * partials, and render_loop sums, saturates, filters and thins them out to the output rate. Every
 * step keeps the signal periodic over the loop.
 */
#include "tools/audio_tone.h"

#include <cmath>
#include <cstdlib>

namespace vs::pack::tone {

namespace {

constexpr int OVERSAMPLE = 4;

// The partials summed over one loop of n points, from a sine table so
// that every partial closes exactly.
synth::Wave sum_partials(int n, const std::vector<Partial>& partials) {
  synth::Wave table(n), x(n, 0.0);
  for (int i = 0; i < n; ++i) table[i] = std::sin(2.0 * synth::PI * i / n);
  for (const auto& p : partials) {
    // With the step below n, one subtraction is enough to wrap the index.
    const long step = p.cycles % n;
    long idx = 0;
    for (int i = 0; i < n; ++i) {
      x[i] += p.amp * table[idx];
      idx += step;
      if (idx >= n) idx -= n;
    }
  }
  return x;
}

// Runs the filter over the loop until it has settled, then keeps the last
// pass: the output is periodic like the input.
synth::Wave steady_filter(const synth::Wave& x, synth::Filter f, double rate) {
  const int n = static_cast<int>(x.size());
  // At least half a second of signal: at a rate of 20000 and 4000 points, 1 + 3 passes.
  const int warmup = 1 + static_cast<int>(std::ceil(0.5 * rate / n));
  f.reset();
  for (int r = 0; r < warmup; ++r)
    for (const double v : x) f.run(v);
  synth::Wave y(n);
  for (int i = 0; i < n; ++i) y[i] = f.run(x[i]);
  return y;
}

}  // namespace

Loop fit_loop(double freq, double rate, int approx, int cycle_step) {
  // The result keeps 0 cycles if no length tried has room for cycle_step cycles.
  Loop best{approx & ~1, 0};
  double best_err = 1e9;
  for (int len = (approx * 85 / 100) & ~1; len <= approx * 115 / 100; len += 2) {
    const long steps = std::lround(len * freq / rate / cycle_step);
    if (steps < 1) continue;
    const int cycles = static_cast<int>(steps) * cycle_step;
    const double err = std::abs(cycles * rate / len - freq) / freq;
    // On a tie the shorter loop wins. For 100 Hz at 5000 Hz and about 200 samples, 200 holds
    // exactly 4 cycles.
    if (err < best_err) {
      best_err = err;
      best = {len, cycles};
    }
  }
  return best;
}

void add_saw(std::vector<Partial>& out, int cycles, double amp, double tilt, double top_hz, double cycle_hz) {
  // Ends only when a harmonic passes top_hz, so cycles and cycle_hz must be above 0.
  for (int k = 1; k * cycles * cycle_hz <= top_hz; ++k) out.push_back({k * cycles, amp / std::pow(k, tilt)});
}

synth::Wave render_loop(int length, double rate, const std::vector<Partial>& partials, const Voicing& v) {
  const int n = length * OVERSAMPLE;
  const double fast = rate * OVERSAMPLE;
  synth::Wave x = sum_partials(n, partials);
  // A fixed peak makes the drive act alike however many partials there are.
  synth::normalize(x, 1.0);
  // Taking off the curve's value at rest keeps zero input at zero.
  const double offset = std::tanh(v.drive * v.bias);
  for (auto& s : x) s = std::tanh(v.drive * (s + v.bias)) - offset;

  auto f = synth::Filter::highpass(2, v.highpass, fast);
  // This must come before the thinning below, or the harmonics from the saturation would fold back
  // as false tones.
  f.then(synth::Filter::lowpass(8, v.limit, fast));
  if (v.cabinet > 0) f.then(synth::Filter::lowpass(2, v.cabinet, fast));
  const synth::Wave y = steady_filter(x, f, fast);

  synth::Wave out(length);
  for (int i = 0; i < length; ++i) out[i] = y[static_cast<size_t>(i) * OVERSAMPLE];
  synth::normalize(out, 1.0);
  return out;
}

}  // namespace vs::pack::tone
