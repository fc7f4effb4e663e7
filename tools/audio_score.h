// The tune's notation: one section is one pattern, four bars of sixteen
// rows (a row is a sixteenth note), written per channel as text so that
// the music reads like a score.
//
// Drums, one letter per row: k kick, s snare, g ghost snare, h hi-hat,
// H loud hi-hat, t m l high, middle and low tom, c crash, . nothing.
// The other channels, one token per row: a note such as E2, F#3 or Bb3
// starts it; on the guitar a capital note is a ringing power chord and a
// small one (e2, f#2) a palm-muted stab. /G4 slides to G4 on the same
// sample, . lets the note go on, - fades it out within the row, > fades
// it slowly (five volume steps a row), * strikes the crash cymbal. A
// suffix :NN sets the volume (0..64) of the note. Bars are split by '|'.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/audio_instruments.h"
#include "tools/audio_mod.h"

namespace vs::pack {

// The channel each part of a section is written to.
constexpr int DRUM_CHANNEL = 0, BASS_CHANNEL = 1, GUITAR_CHANNEL = 2, LEAD_CHANNEL = 3;

struct Section {
  const char* name;
  const char* drums;   // channel 1
  const char* bass;    // channel 2
  const char* guitar;  // channel 3
  const char* lead;    // channel 4
  // The level of bass, guitar and lead in each of the four bars, 0..64
  // of their own volume: how the song's sections rise and fall. The drums
  // keep theirs.
  std::array<int, 4> bar_levels = {64, 64, 64, 64};
};

struct Built {
  mod::Pattern pattern;
  std::vector<std::string> errors;  // notation faults, "section: what"
};

Built build_section(const Bank& bank, const Section& s);

// Puts an effect on the first channel of the row that has none; false
// when every channel already carries one.
bool put_free_effect(mod::Pattern& p, int row, uint8_t effect, uint8_t param);
// Puts an effect on the given channel of the row; false when that cell
// already carries one.
bool put_effect(mod::Pattern& p, int row, int channel, uint8_t effect, uint8_t param);

}  // namespace vs::pack
