// The module's instruments: the drum kit and the pitched instruments, each
// pitched one as a few samples ("zones") of a few semitones. The game
// mixes at 5000 Hz, so a sample is band-limited for the highest note of
// its zone: played there, its content still ends near 2.1 HZ.
#pragma once

#include <array>
#include <vector>

#include "tools/audio_mod.h"

namespace vs::pack {

// Notes are MIDI numbers: 40 is E2 (82 Hz), 69 is A4 (440 Hz).
struct Zone {
  int sample;   // slot 1..31
  int natural;  // the note it sounds at C-2
};

struct Instrument {
  std::vector<Zone> zones;  // rising natural notes
  int highest = 0;          // the highest note it is made for
};

// Where a note plays: the sample and the tracker note (0 = C-1).
struct Placed {
  int sample;
  int note;
};

// The zone of a note, or {0, -1} when the note lies outside the
// instrument or outside the tracker's three octaves.
Placed place(const Instrument& in, int midi);
// The tracker note of `midi` on a given zone's sample (a slide keeps its
// sample), or -1 when the note lies above that zone or outside the
// tracker's range.
int note_in_zone(const Instrument& in, int sample, int midi);

struct Bank {
  std::array<mod::Sample, mod::SAMPLES> samples{};
  int used = 0;
  int kick = 0, snare = 0, hat = 0, crash = 0, tom = 0;
  Instrument bass, chord, chug, lead;
};

Bank make_bank();

// The level of the whole module against the effects: every sample's
// volume, and every volume the score sets, is scaled by it, so that the
// samples themselves stay at full scale.
constexpr double MODULE_LEVEL = 1.0;
// A volume (0..64) as the module stores it.
int module_volume(int volume);

}  // namespace vs::pack
