// "deatmetl.mod": intro, riff, the hook, two verses, chorus, riff,
// breakdown, build, solo, chorus, the hook again and a ringing end. The
// hook (a rising figure on E minor answered by a falling one) comes back
// in the choruses and the end; the verses and the breakdown lie back and
// the build climbs bar by bar into the solo. The song ends after its last
// position (there is no jump back): the game starts it again itself.
//
// Written for the game's 5000 Hz output: bass from E1, guitars from E2 to
// D3, the lead from E3 to B4, and instruments band-limited per zone.
#include "tools/audio_module.h"

#include "tools/audio_pack.h"
#include "tools/audio_score.h"

namespace vs::pack {

namespace {

// Speed and tempo go out under the same SET_SPEED effect and are told apart by value: 6 lies below
// 0x20, 150 above it.
constexpr uint8_t TICKS_PER_ROW = 6;
constexpr uint8_t BEATS_PER_MINUTE = 150;  // a row is a sixteenth: 0.1 s

// clang-format off
const Section INTRO = {"intro",
  "k............... | k.......k...k.k. | k.h.k.h.k.h.k.h. | s.s.s.s.ssssmmll",
  "E1 . . . . . . . . . . . . . . . | . . . . . . . . D2 . . . C2 . B1 . |"
  "E1 . E1 . E1 . E1 . E1 . E1 . E1 . E1 . | E1 . E1 . E1 . E1 . E1 E1 E1 E1 B1 . . .",
  "E2 . . . . . . . . . . . . . . . | . . . . . . . . D3 . . . C3 . B2 . |"
  "e2 . e2 . e2 . e2 . e2 . e2 . e2 . e2 . | e2 e2 e2 e2 e2 e2 e2 e2 e2 e2 e2 e2 B2 . . .",
  "* . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
  ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . ."};

// The crash is written in the lead line, because a channel sounds one note at a time and the drum
// channel needs row 0 for its kick. Bass and guitar strike the same rows in the first half of each
// bar, an octave apart.
const Section RIFF = {"riff",
  "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.hk | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.sg",
  "E1 . E1 E1 E1 . E1 E1 G1 . G1 . A1 . A1 . | E1 . E1 E1 E1 . E1 E1 D2 . D2 . C2 . B1 . |"
  "E1 . E1 E1 E1 . E1 E1 G1 . G1 . A1 . A1 . | E1 . E1 E1 E1 . E1 E1 G1 . A1 . B1 . B1 .",
  "e2 . e2 e2 e2 . e2 e2 G2 . . . A2 . . . | e2 . e2 e2 e2 . e2 e2 D3 . . . C3 . B2 . |"
  "e2 . e2 e2 e2 . e2 e2 G2 . . . A2 . . . | e2 . e2 e2 e2 . e2 e2 G2 . A2 . B2 . . .",
  "* . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
  ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . ."};

const Section RIFF_HOOK = {"riff with hook",
  "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.hk | k.h.s.h.k.k.s.h. | k.h.s.h.s.ssmmll",
  "E1 . E1 E1 E1 . E1 E1 G1 . G1 . A1 . A1 . | E1 . E1 E1 E1 . E1 E1 D2 . D2 . C2 . B1 . |"
  "E1 . E1 E1 E1 . E1 E1 G1 . G1 . A1 . A1 . | E1 . E1 E1 E1 . E1 E1 G1 . A1 . B1 . B1 .",
  "e2 . e2 e2 e2 . e2 e2 G2 . . . A2 . . . | e2 . e2 e2 e2 . e2 e2 D3 . . . C3 . B2 . |"
  "e2 . e2 e2 e2 . e2 e2 G2 . . . A2 . . . | e2 . e2 e2 e2 . e2 e2 G2 . A2 . B2 . . .",
  "B3 . E4 . G4 . F#4 . E4 . . . B3 . . . | C4 . E4 . G4 . A4 . G4 . F#4 . D4 . . . |"
  "B3 . E4 . G4 . F#4 . E4 . . . B3 . . . | C4 . E4 . A4 . G4 . F#4 . D4 . E4 . - ."};

// Each of these macros is one whole field of a Section: four bars with three bar lines between
// them. A '|' at the very end would open a fifth bar and be reported.
#define VERSE_DRUMS "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.sg"
// The two literals join as "|D2" without a space, which still splits correctly because read_tokens
// pads the bar lines itself.
#define VERSE_BASS \
  "E1 . E1 . E1 . E1 . E1 . E1 . E1 . E1 . | C2 . C2 . C2 . C2 . C2 . C2 . C2 . C2 . |" \
  "D2 . D2 . D2 . D2 . D2 . D2 . D2 . D2 . | E1 . E1 . E1 . E1 . B1 . B1 . B1 . B1 ."
// Small letters pick the palm-muted instrument. The capital B2 in the last bar rings for eight
// rows, since '.' writes an empty cell and so does not stop it.
#define VERSE_GUITAR \
  "e2 . e2 . e2 e2 e2 . e2 . e2 . e2 e2 e2 . | c3 . c3 . c3 c3 c3 . c3 . c3 . c3 c3 c3 . |" \
  "d3 . d3 . d3 d3 d3 . d3 . d3 . d3 d3 d3 . | e2 . e2 . e2 e2 e2 . B2 . . . . . . ."

const Section VERSE1 = {"verse 1", VERSE_DRUMS, VERSE_BASS, VERSE_GUITAR,
  "B3 . . . B3 . A3 . G3 . A3 . B3 . . . | C4 . . . B3 . A3 . G3 . . . E3 . . . |"
  "D4 . . . C4 . B3 . A3 . B3 . C4 . D4 . | B3 . . . . . . . . . . . - . . .", {40, 40, 44, 48}};

const Section VERSE2 = {"verse 2", VERSE_DRUMS, VERSE_BASS,
  "e2 . e2 . e2 e2 e2 . e2 . e2 . e2 e2 e2 . | c3 . c3 . c3 c3 c3 . c3 . c3 . c3 c3 c3 . |"
  "d3 . d3 . d3 d3 d3 . d3 . d3 . d3 d3 d3 . | e2 . e2 . e2 e2 e2 . E2 . . . D3 . . .",
  "B3 . . . B3 . A3 . G3 . A3 . B3 . E4 . | D4 . C4 . B3 . A3 . G3 . . . A3 . . . |"
  "F#3 . . . A3 . D4 . C4 . B3 . A3 . . . | G3 . F#3 . E3 . . . . . . . . . - .", {44, 44, 50, 56}};

// The chorus lead starts with a note on row 0, so the crash has to be struck in the drum channel,
// where it takes the place of the kick.
#define CHORUS_DRUMS "c...s.H.k.k.s.H. | k.H.s.H.k.k.s.H. | k.H.s.H.k.k.s.H. | k.H.s.H.k.k.s.sg"
#define CHORUS_BASS \
  "C2 . C2 . C2 . C2 . C2 . C2 . C2 . C2 . | G1 . G1 . G1 . G1 . G1 . G1 . G1 . G1 . |" \
  "D2 . D2 . D2 . D2 . D2 . D2 . D2 . D2 . | E1 . E1 . E1 . E1 . E1 . E1 . E1 . D2 ."
// Each bar stays on one root: a chord for eight rows, the chord again for four, then two muted
// stabs.
#define CHORUS_GUITAR \
  "C3 . . . . . . . C3 . . . c3 . c3 . | G2 . . . . . . . G2 . . . g2 . g2 . |" \
  "D3 . . . . . . . D3 . . . d3 . d3 . | E2 . . . . . . . E2 . . . e2 . e2 ."

const Section CHORUS1 = {"chorus 1", CHORUS_DRUMS, CHORUS_BASS, CHORUS_GUITAR,
  "E4 . G4 . A4 . G4 . E4 . . . C4 . E4 . | D4 . . . B3 . D4 . G4 . . . . . . . |"
  "F#4 . A4 . B4 . A4 . F#4 . . . D4 . F#4 . | E4 . G4 . F#4 . D4 . E4 . . . . . - ."};

const Section CHORUS2 = {"chorus 2", CHORUS_DRUMS, CHORUS_BASS, CHORUS_GUITAR,
  "E4 . G4 . A4 . G4 . E4 . . . C4 . E4 . | D4 . . . B3 . D4 . G4 . A4 . B4 . . . |"
  "A4 . G4 . F#4 . D4 . F#4 . A4 . B4 . . . | E4 . G4 . F#4 . D4 . E4 . . . . . - ."};

const Section BREAKDOWN = {"breakdown",
  "k.h.h.h.s.h.h.h. | k.h.h.h.s.h.h.h. | k.h.h.h.s.h.h.h. | k.h.h.hks.h.s.ss",
  "A1 . . . . . A1 . . . E2 . . . A1 . | G1 . . . . . G1 . . . D2 . . . G1 . |"
  "C2 . . . . . C2 . . . G1 . . . C2 . | B1 . . . . . B1 . . . F#1 . . . B1 .",
  "A2 . . . . . . . . . . . . . . . | G2 . . . . . . . . . . . . . . . |"
  "C3 . . . . . . . . . . . . . . . | B2 . . . . . . . . . . . B2 . B2 .",
  "* . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
  ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . .", {30, 30, 30, 34}};

const Section BUILD = {"build-up",
  "k.h.s.h.k.h.s.h. | k.h.s.h.k.h.s.h. | k.k.s.k.k.k.s.k. | s.s.s.s.ssssssss",
  "A1 . A1 . A1 . A1 . A1 . A1 . A1 . A1 . | G1 . G1 . G1 . G1 . G1 . G1 . G1 . G1 . |"
  "C2 . C2 . C2 . C2 . D2 . D2 . D2 . D2 . | E1 . E1 . E1 . E1 . E1 E1 E1 E1 B1 . . .",
  "a2 . a2 a2 a2 . a2 a2 a2 . a2 a2 a2 . a2 a2 | g2 . g2 g2 g2 . g2 g2 g2 . g2 g2 g2 . g2 g2 |"
  "c3 . c3 c3 c3 . c3 c3 d3 . d3 d3 d3 . d3 d3 | e2 e2 e2 e2 e2 e2 e2 e2 e2 e2 e2 e2 B2 . . .",
  "E3 . . . . . . . A3 . . . . . . . | G3 . . . . . . . D4 . . . . . . . |"
  "E4 . . . . . . . F#4 . . . . . . . | B3 . . . . . . . . . . . . . - .", {30, 40, 52, 64}};

#define SOLO_DRUMS "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.hk | k.h.s.h.k.k.s.h. | k.h.s.h.s.ssmmll"
#define SOLO_BASS \
  "E1 . E1 . E1 . E1 . E1 . E1 . E1 . E1 . | C2 . C2 . C2 . C2 . C2 . C2 . C2 . C2 . |" \
  "D2 . D2 . D2 . D2 . D2 . D2 . D2 . D2 . | B1 . B1 . B1 . B1 . B1 . B1 . B1 . B1 ."
// Each bar holds a chord for eight rows and then plays four stabs on the same root.
#define SOLO_GUITAR \
  "E2 . . . . . . . e2 . e2 . e2 . e2 . | C3 . . . . . . . c3 . c3 . c3 . c3 . |" \
  "D3 . . . . . . . d3 . d3 . d3 . d3 . | B2 . . . . . . . b2 . b2 . b2 . b2 ."

// There is no '-' at the end: the last B4 rings until the first note of SOLO2, which follows in
// SONG, replaces it.
const Section SOLO1 = {"solo 1", SOLO_DRUMS, SOLO_BASS, SOLO_GUITAR,
  "E3 G3 A3 B3 D4 . B3 . A3 . G3 . A3 . B3 . | C4 . . . B3 . C4 . E4 . . . D4 . C4 . |"
  "D4 . E4 . F#4 . . . A4 . G4 . F#4 . E4 . | D#4 . . . . . . . F#4 . . . B4 . . ."};

// This too ends without a fade, as CHORUS1 comes next and opens with a lead note on row 0.
const Section SOLO2 = {"solo 2", SOLO_DRUMS, SOLO_BASS, SOLO_GUITAR,
  "E4 . . . G4 . . . B4 . A4 . G4 . E4 . | G4 . E4 . D4 . C4 . D4 . E4 . G4 . . . |"
  "A4 . . . G4 . F#4 . G4 . A4 . B4 . . . | B4 . . . A4 . G4 . F#4 . E4 . D#4 . F#4 ."};

const Section OUTRO = {"outro",
  "k.h.s.h.k.k.s.h. | k.h.s.h.k.k.s.sg | k............... | ................",
  "E1 . E1 E1 E1 . E1 E1 G1 . G1 . A1 . A1 . | E1 . E1 E1 E1 . E1 E1 D2 . C2 . B1 . . . |"
  "E1 . . . . . . . > > > > > > > > | > > > > > > > > . . . . . . . .",
  "e2 . e2 e2 e2 . e2 e2 G2 . . . A2 . . . | e2 . e2 e2 e2 . e2 e2 D3 . C3 . B2 . . . |"
  "E2 . . . . . . . > > > > > > > > | > > > > > > > > . . . . . . . .",
  "B3 . E4 . G4 . F#4 . E4 . . . B3 . . . | C4 . E4 . A4 . G4 . F#4 . D4 . E4 . - . |"
  "* . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . ."};
// clang-format on

#undef VERSE_DRUMS
#undef VERSE_BASS
#undef VERSE_GUITAR
#undef CHORUS_DRUMS
#undef CHORUS_BASS
#undef CHORUS_GUITAR
#undef SOLO_DRUMS
#undef SOLO_BASS
#undef SOLO_GUITAR

// The patterns, and the song as the order in which they play.
const Section* const SECTIONS[] = {
    &INTRO, &RIFF, &RIFF_HOOK, &VERSE1, &VERSE2, &CHORUS1, &CHORUS2, &BREAKDOWN, &BUILD, &SOLO1, &SOLO2, &OUTRO,
};
const Section* const SONG[] = {
    &INTRO,     &RIFF,  &RIFF_HOOK, &VERSE1, &VERSE2,  &CHORUS1, &CHORUS2,   &RIFF,
    &BREAKDOWN, &BUILD, &SOLO1,     &SOLO2,  &CHORUS1, &CHORUS2, &RIFF_HOOK, &OUTRO,
};

// The faults travel with the module, so that the file and the report come from the same
// composition.
struct Score {
  mod::Module module;
  std::vector<std::string> errors;
};

// Builds each section once and lets the order table repeat it. Patterns are stored in the order of
// SECTIONS, so a section's index there is also its pattern number: RIFF is pattern 1 and stands at
// song positions 1 and 7.
Score compose() {
  Score s;
  const Bank bank = make_bank();
  s.module.title = "deatmetl";
  s.module.samples = bank.samples;
  for (const Section* sec : SECTIONS) {
    Built b = build_section(bank, *sec);
    s.module.patterns.push_back(b.pattern);
    s.errors.insert(s.errors.end(), b.errors.begin(), b.errors.end());
  }
  for (const Section* sec : SONG) {
    uint8_t p = 0;
    while (SECTIONS[p] != sec) ++p;
    s.module.order.push_back(p);
  }
  // A four-channel module plays channels 1 and 4 hard left, 2 and 3 hard
  // right; the drums and the bass belong in the middle, so their panning
  // is set on the first row the song plays (and plays again after every
  // restart). The tempo then goes on that row's free cells.
  mod::Pattern& first = s.module.patterns[s.module.order[0]];
  // Panning has to sit on its own channel, so it goes first; the tempo can go anywhere on the row
  // and would otherwise take channel 0. On INTRO's first row the speed then lands on the guitar
  // and the tempo on the lead. That fills the row, so a volume suffix on one of its notes would
  // leave too little room.
  for (const int ch : {DRUM_CHANNEL, BASS_CHANNEL})
    if (!put_effect(first, 0, ch, mod::EXTENDED, mod::PAN_CENTRE))
      s.errors.push_back("no free effect for the panning on the first row");
  if (!put_free_effect(first, 0, mod::SET_SPEED, TICKS_PER_ROW) ||
      !put_free_effect(first, 0, mod::SET_SPEED, BEATS_PER_MINUTE))
    s.errors.push_back("no free effect for the tempo on the first row");
  return s;
}

}  // namespace

// Notation faults do not stop the file: a note that cannot be placed just leaves its cell empty.
// tune_errors is the way to learn of it.
std::vector<uint8_t> make_module() { return mod::write(compose().module); }

std::vector<std::string> tune_errors() { return compose().errors; }

}  // namespace vs::pack
