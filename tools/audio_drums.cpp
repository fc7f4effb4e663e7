#include "tools/audio_drums.h"

#include <cmath>

#include "tools/audio_mod.h"

namespace vs::pack::drums {

namespace {

using synth::PI;
using synth::Wave;

constexpr double RATE = mod::NATURAL_RATE;
constexpr double TOP = 2400.0;

int samples_for(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }
double time_of(int i) { return i / RATE; }

Wave finish(Wave w, double fade_out) {
  synth::Filter::highpass(2, 25.0, RATE).apply(w);
  synth::Filter::lowpass(8, TOP, RATE).apply(w);
  synth::normalize(w, 1.0);
  synth::fade_edges(w, 2, samples_for(fade_out));
  return w;
}

// White noise through the given filter, from a fixed seed.
Wave filtered_noise(int n, uint32_t seed, synth::Filter f) {
  synth::Rng rng(seed);
  Wave w(n);
  for (auto& x : w) x = f.run(rng.noise());
  return w;
}

// Square waves at inharmonic ratios: the metallic part of cymbals.
double metal(double t) {
  static constexpr double FREQS[] = {263.0, 400.0, 421.0, 474.0, 587.0, 845.0};
  double s = 0;
  for (const double f : FREQS) s += std::sin(2 * PI * f * t) > 0 ? 1.0 : -1.0;
  return s / 6.0;
}

}  // namespace

// A falling sine with a short beater click: a punch around 60 Hz that
// dies within a sixteenth or two, so it drives the tune without covering
// the bass. Driven hard, so that its overtones (120 to 400 Hz) carry the
// thump on small speakers, and a beater click at 1.4 kHz so it cuts
// through at a 2.5 kHz top.
Wave kick() {
  const int n = samples_for(0.24);
  Wave click = filtered_noise(n, 0x4b1cu, synth::Filter::bandpass(1400.0, 0.7, RATE));
  Wave w(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    phase += 2 * PI * (62.0 + 120.0 * synth::decay(t, 0.025)) / RATE;
    const double body = std::sin(phase) * synth::decay(t, 0.09);
    w[i] = synth::soft_clip(2.2 * body, 1.6) + 1.4 * click[i] * synth::decay(t, 0.01);
  }
  return finish(w, 0.03);
}

// Two drum-head modes, a stick crack and a wash of snare wires, all
// between 180 Hz and 2.3 kHz, where a 5000 Hz output still has them.
Wave snare() {
  const int n = samples_for(0.26);
  auto band = synth::Filter::highpass(2, 450.0, RATE);
  band.then(synth::Filter::bandpass(1500.0, 0.6, RATE));
  const Wave wires = filtered_noise(n, 0x5a4eu, band);
  Wave w(n);
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    const double head = 0.6 * std::sin(2 * PI * 185.0 * t) * synth::decay(t, 0.045) +
                        0.4 * std::sin(2 * PI * 330.0 * t) * synth::decay(t, 0.028);
    const double crack = std::sin(2 * PI * 1900.0 * t) * synth::decay(t, 0.006);
    w[i] = (1.0 * head + 0.5 * crack + 3.0 * wires[i] * synth::decay(t, 0.07)) * synth::rise(t, 0.0008);
  }
  return finish(w, 0.04);
}

Wave hat() {
  const int n = samples_for(0.09);
  auto f = synth::Filter::highpass(4, 1300.0, RATE);
  const Wave hiss = filtered_noise(n, 0x4a7u, f);
  Wave w(n);
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    w[i] = (hiss[i] + 0.15 * metal(t)) * synth::rise(t, 0.0006) * synth::decay(t, 0.017);
  }
  return finish(w, 0.02);
}

Wave crash() {
  const int n = samples_for(1.8);
  auto f = synth::Filter::highpass(2, 650.0, RATE);
  const Wave hiss = filtered_noise(n, 0xc7a5u, f);
  auto ring = synth::Filter::highpass(2, 900.0, RATE);
  Wave w(n);
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    const double env = 0.45 * synth::decay(t, 0.07) + 0.55 * synth::decay(t, 0.55);
    w[i] = (hiss[i] + 0.5 * ring.run(metal(t))) * env * synth::rise(t, 0.001);
  }
  return finish(w, 0.25);
}

Wave tom() {
  const int n = samples_for(0.45);
  const Wave stick = filtered_noise(n, 0x7033u, synth::Filter::bandpass(900.0, 0.8, RATE));
  Wave w(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    phase += 2 * PI * 110.0 * (1.0 + 0.35 * synth::decay(t, 0.06)) / RATE;
    const double body = std::sin(phase) + 0.2 * std::sin(2 * phase);
    w[i] = body * synth::decay(t, 0.2) + 0.8 * stick[i] * synth::decay(t, 0.008);
  }
  return finish(w, 0.05);
}

}  // namespace vs::pack::drums
