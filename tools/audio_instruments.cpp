#include "tools/audio_instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/audio_drums.h"
#include "tools/audio_tone.h"

namespace vs::pack {

namespace {

using synth::Wave;

constexpr double RATE = mod::NATURAL_RATE;
constexpr double OUTPUT_TOP = 2100.0;  // Hz that a zone's top note may reach

double midi_hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
int even(double samples) { return static_cast<int>(std::lround(samples)) & ~1; }

int add_sample(Bank& b, const char* name, const Wave& w, int volume, int loop_start = 0) {
  auto& s = b.samples[b.used];
  s.name = name;
  s.data = synth::to_signed8(w);
  if (s.data.size() % 2) s.data.push_back(0);
  s.volume = module_volume(volume);
  if (loop_start > 0) {
    s.loop_start = static_cast<size_t>(loop_start);
    s.loop_length = s.data.size() - s.loop_start;
  } else {
    // ProTracker keeps repeating the first word of a sample played once.
    s.data[0] = s.data[1] = 0;
  }
  return ++b.used;
}

// How a pitched instrument is built: its partials on a fundamental, how
// the tone is voiced, and its onset.
struct Design {
  const char* name;
  // Adds the partials on the fundamental's `cycles` per loop.
  void (*partials)(std::vector<tone::Partial>&, int cycles, double cycle_hz);
  int cycle_step;         // the fundamental's cycles per loop must divide by this
  double detune_cents;    // the beat of the doubled partials sets the loop length
  tone::Voicing voice;    // the sustained tone
  double bright_cabinet;  // cabinet of the onset, which fades into the sustain
  double onset;           // seconds before the loop starts
  double accent;          // extra level at the very start
  int volume;
};

// The onset: the sound starts brighter and louder and settles into the
// loop exactly at its start, so the joint is seamless.
Wave with_onset(const Wave& loop, const Wave& bright, int onset, double accent) {
  const int n = static_cast<int>(loop.size());
  Wave w(onset + n);
  for (int i = 0; i < onset + n; ++i) {
    const double s = loop[i % n];
    if (i >= onset) {
      w[i] = s;
      continue;
    }
    const double u = 1.0 - static_cast<double>(i) / onset;  // 1 -> 0
    const double fade = u * u;
    w[i] = (s + fade * (bright[i % n] - s)) * (1.0 + accent * fade) * synth::rise(i, 0.003 * RATE);
  }
  return w;
}

// The zones of one instrument sound equally loud: each is brought to full
// scale, then all down to the level of the quietest, so that a line keeps
// its level where it crosses from one zone's sample to the next.
void level_zones(std::vector<Wave>& zones) {
  std::vector<double> rms;
  for (Wave& w : zones) {
    synth::normalize(w, 1.0);
    rms.push_back(synth::rms(w));
  }
  const double quietest = *std::min_element(rms.begin(), rms.end());
  for (size_t z = 0; z < zones.size(); ++z)
    for (double& x : zones[z]) x *= quietest / rms[z];
}

// The highest note zone z of `naturals` is played at.
int zone_top(const std::vector<int>& naturals, size_t z, int highest) {
  return z + 1 < naturals.size() ? naturals[z + 1] - 1 : highest;
}

Instrument store_zones(Bank& b, const Design& d, const std::vector<int>& naturals, int highest, std::vector<Wave> zones,
                       int loop_start) {
  level_zones(zones);
  Instrument in;
  in.highest = highest;
  for (size_t z = 0; z < naturals.size(); ++z)
    in.zones.push_back({add_sample(b, d.name, zones[z], d.volume, loop_start), naturals[z]});
  return in;
}

// The zone samples of a pitched instrument; zones start at `naturals`, the
// last one ends at `highest`.
Instrument add_pitched(Bank& b, const Design& d, const std::vector<int>& naturals, int highest) {
  std::vector<Wave> zones;
  for (size_t z = 0; z < naturals.size(); ++z) {
    const int natural = naturals[z];
    const double f = midi_hz(natural);
    // A cycle's difference between the doubled partials beats at the
    // detune; an undoubled tone loops over about a quarter second.
    const double beat_cycles = d.detune_cents > 0 ? 1.0 / (std::pow(2.0, d.detune_cents / 1200.0) - 1.0) : 0.25 * f;
    const tone::Loop loop = tone::fit_loop(f, RATE, even(beat_cycles * RATE / f), d.cycle_step);
    const double cycle_hz = RATE / loop.length;
    std::vector<tone::Partial> partials;
    d.partials(partials, loop.cycles, cycle_hz);

    tone::Voicing v = d.voice;
    v.limit = std::min(v.limit, OUTPUT_TOP / std::pow(2.0, (zone_top(naturals, z, highest) - natural) / 12.0));
    const Wave steady = tone::render_loop(loop.length, RATE, partials, v);
    v.cabinet = d.bright_cabinet;
    const Wave bright = tone::render_loop(loop.length, RATE, partials, v);
    zones.push_back(with_onset(steady, bright, even(d.onset * RATE), d.accent));
  }
  return store_zones(b, d, naturals, highest, std::move(zones), even(d.onset * RATE));
}

// A palm-muted stab: the chord's loop, darker, played once and dying away.
Instrument add_muted(Bank& b, const Design& d, const std::vector<int>& naturals, int highest) {
  std::vector<Wave> zones;
  for (size_t z = 0; z < naturals.size(); ++z) {
    const int natural = naturals[z];
    const double f = midi_hz(natural);
    const tone::Loop loop = tone::fit_loop(f, RATE, even(0.3 * RATE), d.cycle_step);
    std::vector<tone::Partial> partials;
    d.partials(partials, loop.cycles, RATE / loop.length);
    tone::Voicing v = d.voice;
    v.limit = std::min(v.limit, OUTPUT_TOP / std::pow(2.0, (zone_top(naturals, z, highest) - natural) / 12.0));
    const Wave tone = tone::render_loop(loop.length, RATE, partials, v);
    Wave w(loop.length);
    for (int i = 0; i < loop.length; ++i) {
      const double t = i / RATE;
      w[i] = tone[i] * synth::rise(t, 0.002) * (0.25 * synth::decay(t, 0.02) + synth::decay(t, 0.09));
    }
    synth::fade_edges(w, 0, even(0.04 * RATE));
    zones.push_back(std::move(w));
  }
  return store_zones(b, d, naturals, highest, std::move(zones), 0);
}

// A picked bass string.
void bass_partials(std::vector<tone::Partial>& out, int c, double hz) { tone::add_saw(out, c, 1.0, 1.1, 2400.0, hz); }

// A power chord, root, fifth and octave, doubled a cycle higher: the two
// guitars of a double-tracked riff.
void chord_partials(std::vector<tone::Partial>& out, int c, double hz) {
  for (const int d : {0, 1}) {
    const double a = d ? 0.8 : 1.0;
    tone::add_saw(out, c + d, a, 1.0, 2400.0, hz);
    tone::add_saw(out, c * 3 / 2 + d, 0.8 * a, 1.0, 2400.0, hz);
    tone::add_saw(out, 2 * c + d, 0.45 * a, 1.0, 2400.0, hz);
  }
}

// The lead: two saws a few cents apart.
void lead_partials(std::vector<tone::Partial>& out, int c, double hz) {
  tone::add_saw(out, c, 1.0, 1.0, 3000.0, hz);
  tone::add_saw(out, c + 1, 0.9, 1.0, 3000.0, hz);
}

// name, partials, cycle step, detune, {drive, bias, highpass, cabinet,
// limit}, onset cabinet, onset s, accent, volume
const Design BASS = {"bass", bass_partials, 1, 0.0, {2.6, 0.15, 100.0, 1500.0, 2100.0}, 2200.0, 0.07, 0.35, 64};
const Design CHORD = {"power chord", chord_partials, 2, 10.0, {7.0, 0.12, 90.0, 1700.0, 2100.0}, 2600.0, 0.06, 0.2, 58};
const Design CHUG = {"palm mute", chord_partials, 2, 10.0, {5.0, 0.12, 90.0, 800.0, 2100.0}, 0.0, 0.0, 0.0, 60};
const Design LEAD = {"lead", lead_partials, 1, 7.0, {5.0, 0.2, 110.0, 1700.0, 2100.0}, 3000.0, 0.05, 0.25, 52};

}  // namespace

int module_volume(int volume) { return static_cast<int>(std::lround(MODULE_LEVEL * std::clamp(volume, 0, 64))); }

Placed place(const Instrument& in, int midi) {
  if (in.zones.empty() || midi < in.zones.front().natural - 12 || midi > in.highest) return {0, -1};
  const Zone* z = &in.zones.front();
  for (const auto& zone : in.zones)
    if (zone.natural <= midi) z = &zone;
  const int note = mod::MIDDLE_C + midi - z->natural;
  if (note < 0 || note >= mod::NOTES) return {0, -1};
  return {z->sample, note};
}

int note_in_zone(const Instrument& in, int sample, int midi) {
  for (size_t i = 0; i < in.zones.size(); ++i) {
    const Zone& z = in.zones[i];
    if (z.sample != sample) continue;
    // Above its zone a sample would reach past the band it was made for.
    const int top = i + 1 < in.zones.size() ? in.zones[i + 1].natural - 1 : in.highest;
    const int note = mod::MIDDLE_C + midi - z.natural;
    return midi <= top && note >= 0 && note < mod::NOTES ? note : -1;
  }
  return -1;
}

Bank make_bank() {
  Bank b;
  b.kick = add_sample(b, "kick", drums::kick(), 60);
  b.snare = add_sample(b, "snare", drums::snare(), 64);
  b.hat = add_sample(b, "hi-hat", drums::hat(), 44);
  b.crash = add_sample(b, "crash", drums::crash(), 40);
  b.tom = add_sample(b, "tom", drums::tom(), 56);
  b.bass = add_pitched(b, BASS, {28}, 40);        // E1 .. E2
  b.chord = add_pitched(b, CHORD, {40, 45}, 50);  // E2 .. D3
  b.chug = add_muted(b, CHUG, {40, 45}, 50);
  b.lead = add_pitched(b, LEAD, {52, 57, 62, 67}, 71);  // E3 .. B4
  return b;
}

}  // namespace vs::pack
