// The six sound effects of the data pack, written as 8-bit mono WAV files
// at 11000 Hz. The game resamples them to its 5000 Hz output, so every
// effect keeps its content below about 2.3 kHz: nothing folds back when
// the converter drops everything above 2.5 kHz (or fails to).
#include <cmath>

#include "tools/audio_pack.h"
#include "tools/audio_synth.h"

namespace vs::pack {

namespace {

using synth::PI;
using synth::Wave;

constexpr int RATE = 11000;
constexpr double TOP = 2300.0;  // highest content kept, Hz

int samples_for(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }
double time_of(int i) { return static_cast<double>(i) / RATE; }

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

void put_tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// RIFF WAVE, PCM, one channel, 8 bits, 11000 Hz. An even number of bytes,
// so the data chunk needs no pad byte.
std::vector<uint8_t> wav_file(std::vector<uint8_t> pcm) {
  if (pcm.size() % 2) pcm.push_back(128);
  const auto n = static_cast<uint32_t>(pcm.size());
  std::vector<uint8_t> out;
  out.reserve(44 + pcm.size());
  put_tag(out, "RIFF");
  put32(out, 36 + n);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);     // PCM
  put16(out, 1);     // mono
  put32(out, RATE);  // samples per second
  put32(out, RATE);  // bytes per second
  put16(out, 1);     // bytes per sample frame
  put16(out, 8);     // bits per sample
  put_tag(out, "data");
  put32(out, n);
  for (const uint8_t b : pcm) out.push_back(b);
  return out;
}

// The common finish: no DC, nothing above TOP, the given peak, and fades
// so the file starts and ends on the 128 midpoint without a click.
std::vector<uint8_t> finish(Wave w, double level, double fade_in, double fade_out) {
  synth::Filter::highpass(2, 25.0, RATE).apply(w);
  synth::Filter::lowpass(8, TOP, RATE).apply(w);
  synth::normalize(w, level);
  synth::fade_edges(w, samples_for(fade_in), samples_for(fade_out));
  return wav_file(synth::to_unsigned8(w));
}

// Sum of odd harmonics falling off as 1/k^1.5: a rounded square. Each
// harmonic fades out smoothly as it nears TOP, so none switches on or off
// with a click while the pitch sweeps.
double soft_square(double phase, double freq) {
  double s = 0;
  for (int k = 1; k * freq < TOP; k += 2) {
    const double edge = synth::rise(TOP - k * freq, 0.3 * TOP);
    s += edge * std::sin(k * phase) / std::pow(k, 1.5);
  }
  return s;
}

// The player's shot: a pitched "pew" that falls from about 1.9 kHz to
// 600 Hz in its first 30 ms, over a short bright snap, then a tail at the
// bottom of the sweep. Its weight sits between 600 Hz and 2.3 kHz, above
// the bass, the guitars and most of the lead, so it reads over the music
// without being loud. It sounds doubled on every volley (one every 8
// frames while fire is held) and queues behind what is waiting, so it is
// over in 85 ms: the queue keeps up with a held trigger.
Wave laser() {
  const int n = samples_for(0.085);
  Wave w(n);
  synth::Rng rng(0x1a5eu);
  auto snap = synth::Filter::bandpass(1900.0, 1.5, RATE);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    const double f = 560.0 + 1350.0 * synth::decay(t, 0.011);
    phase += 2 * PI * f / RATE;
    const double tone = soft_square(phase, f) + 0.35 * std::sin(0.5 * phase);
    const double click = snap.run(rng.noise()) * synth::decay(t, 0.004);
    w[i] = (tone * synth::decay(t, 0.028) + 1.2 * click) * synth::rise(t, 0.001);
  }
  return w;
}

// A bullet striking armour: inharmonic partials that ring briefly over a
// short knock, gone within 150 ms so that hits queue quickly.
Wave metal_hit() {
  struct Partial {
    double freq, amp, tau;
  };
  static constexpr Partial PARTIALS[] = {
      {523.0, 1.00, 0.045},  {797.0, 0.75, 0.038},  {1131.0, 0.55, 0.032},
      {1419.0, 0.45, 0.027}, {1747.0, 0.32, 0.022}, {2113.0, 0.22, 0.018},
  };
  const int n = samples_for(0.15);
  Wave w(n);
  synth::Rng rng(0x7412u);
  auto knock = synth::Filter::bandpass(1700.0, 1.2, RATE);
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    double s = 0;
    for (const auto& p : PARTIALS) s += p.amp * std::sin(2 * PI * p.freq * t + p.freq) * synth::decay(t, p.tau);
    s += 0.9 * std::sin(2 * PI * 170.0 * t) * synth::decay(t, 0.015);
    s += 2.5 * knock.run(rng.noise()) * synth::decay(t, 0.010);
    w[i] = s * synth::rise(t, 0.001);
  }
  return w;
}

// An explosion, about a second: a low thump that drops from 120 to 40 Hz
// (driven into saturation, so its overtones carry it on small speakers
// too), a noise blast whose brightness drains away in 0.2 s, a rumble
// under it, and a tail of crackles that thin out and fade over the rest.
// The weight is in the first 150 ms, where a kill needs it; the tail is
// quiet, so the explosions queued behind one another do not pile up.
Wave explosion() {
  const int n = samples_for(0.95);
  Wave w(n);
  synth::Rng rng(0x5eedu);
  synth::Svf burst_filter, rumble_filter;
  auto crackle_filter = synth::Filter::bandpass(1300.0, 1.4, RATE);
  auto pop_filter = synth::Filter::bandpass(600.0, 1.0, RATE);
  double thump_phase = 0;
  double brown = 0;
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    const double f = 40.0 + 80.0 * synth::decay(t, 0.05);
    thump_phase += 2 * PI * f / RATE;
    const double thump = synth::soft_clip(2.5 * std::sin(thump_phase), 1.0) * synth::decay(t, 0.11);

    const double cutoff = 250.0 + 1900.0 * synth::decay(t, 0.07);
    const double burst = burst_filter.run(rng.noise(), cutoff, 0.8, RATE).low *
                         (0.8 * synth::decay(t, 0.05) + 0.5 * synth::decay(t, 0.28));

    brown = 0.995 * brown + 0.05 * rng.noise();
    const double rumble = rumble_filter.run(brown, 180.0, 0.9, RATE).low * synth::decay(t, 0.4) * 3.0;

    // Crackles: sparse clicks, thinning and fading through the tail, some
    // bright, some dull pops.
    const double density = 0.02 * synth::rise(t, 0.08) * synth::decay(t, 0.35);
    double spark = 0, pop = 0;
    if (rng.uniform() < density) spark = rng.noise() * 6.0 * synth::decay(t, 0.3);
    if (rng.uniform() < 0.3 * density) pop = rng.noise() * 5.0 * synth::decay(t, 0.3);
    const double crackle = crackle_filter.run(spark) + pop_filter.run(pop);

    const double s = 0.9 * thump + 2.0 * burst + 0.8 * crackle + rumble;
    w[i] = synth::soft_clip(s, 2.0) * synth::rise(t, 0.002);
  }
  return w;
}

// The three effects that are loaded and never played: small, quiet and
// well-formed all the same.
Wave beep(double f0, double f1, double seconds) {
  const int n = samples_for(seconds);
  Wave w(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    phase += 2 * PI * (f0 + (f1 - f0) * t / seconds) / RATE;
    w[i] = std::sin(phase) * synth::rise(t, 0.005) * synth::decay(t, seconds / 3);
  }
  return w;
}

Wave tick() {
  const int n = samples_for(0.06);
  Wave w(n);
  synth::Rng rng(0x0404u);
  auto tone = synth::Filter::bandpass(900.0, 3.0, RATE);
  for (int i = 0; i < n; ++i) {
    const double t = time_of(i);
    w[i] = tone.run(rng.noise()) * synth::rise(t, 0.002) * synth::decay(t, 0.015);
  }
  return w;
}

}  // namespace

std::vector<uint8_t> make_effect(const std::string& name) {
  if (name == "l1.wav") return finish(laser(), 0.28, 0.001, 0.01);
  if (name == "th2.wav") return finish(metal_hit(), 0.95, 0.001, 0.02);
  if (name == "thunder.wav") return finish(explosion(), 0.95, 0.002, 0.15);
  if (name == "test1.wav") return finish(beep(440, 440, 0.08), 0.4, 0.005, 0.01);
  if (name == "test3.wav") return finish(beep(660, 990, 0.08), 0.4, 0.005, 0.01);
  if (name == "test4.wav") return finish(tick(), 0.4, 0.002, 0.01);
  return {};
}

}  // namespace vs::pack
