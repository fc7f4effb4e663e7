// Seamless loops for the module's pitched instruments. A loop holds a
// whole number of cycles of every partial, so it joins itself without a
// seam; partials a cycle or two apart beat slowly, which gives the doubled
// guitars and the lead their motion. The drive (saturation) runs
// oversampled and the filters run until the loop is in steady state, so
// the band limit holds across the joint as well.
#pragma once

#include <vector>

#include "tools/audio_synth.h"

namespace vs::pack::tone {

struct Partial {
  int cycles;  // whole cycles per loop
  double amp;
};

struct Loop {
  int length;  // samples, even
  int cycles;  // of the fundamental, a multiple of the requested step
};

// The loop of about `approx` samples whose whole number of fundamental
// cycles comes closest to `freq` Hz at `rate`.
Loop fit_loop(double freq, double rate, int approx, int cycle_step = 1);

// A saw-like series on `cycles`: harmonics k, with amplitude amp / k^tilt,
// while they stay at or below `top_hz`; `cycle_hz` is the frequency of one
// cycle per loop.
void add_saw(std::vector<Partial>& out, int cycles, double amp, double tilt, double top_hz, double cycle_hz);

struct Voicing {
  double drive = 1.0;    // gain into the saturation
  double bias = 0.0;     // asymmetry of the saturation: even harmonics
  double highpass = 30;  // Hz, 2nd order
  double cabinet = 0;    // Hz, 2nd-order roll-off; 0 for none
  double limit = 2100;   // Hz, 8th-order: the band limit
};

// One loop of `length` samples at `rate`, peak about 1.
synth::Wave render_loop(int length, double rate, const std::vector<Partial>& partials, const Voicing& v);

}  // namespace vs::pack::tone
