/*
 * Turns the text of a section into a pattern, one channel after another. read_tokens brings a part
 * to exactly 64 tokens, then write_drums or write_line translates them row by row into cells,
 * using samples from the bank. Faults do not stop the work: a Reader adds them to the error list
 * of the section being built, and the tokens that can be read are still written. put_effect and
 * put_free_effect come after that, since they only fill effect slots the notes have left free.
 */
#include "tools/audio_score.h"

#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace vs::pack {

namespace {

constexpr int BARS = 4;
constexpr int STEPS = 16;
constexpr uint8_t VIBRATO = 0x53;      // about 4.7 Hz, a quarter semitone
constexpr uint8_t SLIDE_SPEED = 0x08;  // a whole tone in about a row
// Volume slides act on the ticks after the first of a row, so at six ticks a row this takes off 5
// * 15 = 75 steps, more than the full 64. One step a tick takes off 5 a row, hence 64 / 5 or about
// 13 rows.
constexpr uint8_t FADE_OUT = 0x0F;     // full volume to silence in a row
constexpr uint8_t FADE_SLOWLY = 0x01;  // full volume to silence in about 13 rows
constexpr int VIBRATO_AFTER = 4;       // rows a lead note holds before it wavers

using Tokens = std::vector<std::string>;

// Names the section and channel for error messages. It holds a reference to the error list, so the
// Built that owns the list must outlive it.
struct Reader {
  const char* section;
  const char* channel;
  std::vector<std::string>& errors;

  void fail(const std::string& what) const { errors.push_back(std::string(section) + ", " + channel + ": " + what); }
};

// The 64 tokens of a channel, checked bar by bar. Drums are one letter a
// token; the other channels are split at spaces.
Tokens read_tokens(const char* text, bool letters, const Reader& r) {
  // Starts with one bar because separators stand between bars: three of them make four.
  std::vector<Tokens> bars(1);
  std::string spaced;
  for (const char* p = text; *p; ++p) {
    if (*p == '|') {
      // The padding makes the bar line a token of its own even where it touches a note.
      spaced += " | ";
    } else if (letters && !std::isspace(static_cast<unsigned char>(*p))) {
      spaced += ' ';
      spaced += *p;
      spaced += ' ';
    } else {
      spaced += *p;
    }
  }
  std::istringstream in(spaced);
  std::string tok;
  while (in >> tok) {
    if (tok == "|") bars.emplace_back();
    else bars.back().push_back(tok);
  }
  Tokens all;
  if (static_cast<int>(bars.size()) != BARS) r.fail(std::to_string(bars.size()) + " bars");
  for (size_t b = 0; b < bars.size(); ++b) {
    if (static_cast<int>(bars[b].size()) != STEPS)
      r.fail("bar " + std::to_string(b + 1) + " has " + std::to_string(bars[b].size()) + " steps");
    all.insert(all.end(), bars[b].begin(), bars[b].end());
  }
  // Callers index tokens by row without a check, so the count must be exact. A short bar is
  // reported but not filled up in place: with 15 steps, the later bars move up one row and the
  // rest is added at the end.
  all.resize(BARS * STEPS, ".");
  return all;
}

// "F#3" -> 54; -1 when it is not a note. `small` tells a lower-case letter.
int parse_note(const std::string& tok, bool* small) {
  // Semitones above the C of the same octave, which is why A and B are the highest.
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A .. G
  if (tok.empty()) return -1;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(tok[0])));
  if (letter < 'A' || letter > 'G') return -1;
  *small = std::islower(static_cast<unsigned char>(tok[0])) != 0;
  size_t i = 1;
  int semitone = SEMITONES[letter - 'A'];
  // An accidental counts only from the second character on and with something after it, so the
  // first b of "bb3" is the note and the second the flat.
  if (i + 1 < tok.size() && (tok[i] == '#' || tok[i] == 'b')) semitone += tok[i++] == '#' ? 1 : -1;
  if (i >= tok.size() || !std::isdigit(static_cast<unsigned char>(tok[i]))) return -1;
  const int octave = tok[i] - '0';
  if (i + 1 != tok.size()) return -1;
  // MIDI numbering, with C4 = 60: "E2" gives 12 * 3 + 4 = 40.
  return 12 * (octave + 1) + semitone;
}

void set_note(mod::Cell& c, int sample, int note) {
  c.sample = static_cast<uint8_t>(sample);
  c.period = mod::period_of(note);
}

void write_drums(const Bank& bank, const Tokens& tokens, mod::Pattern& p, const Reader& r) {
  for (int row = 0; row < mod::ROWS; ++row) {
    mod::Cell& c = p.rows[row][DRUM_CHANNEL];
    // Tokens are never empty, as they come from stream extraction or the "." padding, so the first
    // character can be read.
    switch (tokens[row][0]) {
      case 'k': set_note(c, bank.kick, mod::MIDDLE_C); break;
      case 's': set_note(c, bank.snare, mod::MIDDLE_C); break;
      // A ghost snare is the normal snare sample with its own volume. That uses the cell's only
      // effect slot, so put_effect refuses this cell later; the same goes for the loud hi-hat.
      case 'g':
        set_note(c, bank.snare, mod::MIDDLE_C);
        c.effect = mod::SET_VOLUME;
        c.param = static_cast<uint8_t>(module_volume(20));
        break;
      case 'h': set_note(c, bank.hat, mod::MIDDLE_C); break;
      case 'H':
        set_note(c, bank.hat, mod::MIDDLE_C);
        c.effect = mod::SET_VOLUME;
        c.param = static_cast<uint8_t>(module_volume(48));
        break;
      // The three toms are one sample played at different pitches.
      case 't': set_note(c, bank.tom, mod::MIDDLE_C + 5); break;
      case 'm': set_note(c, bank.tom, mod::MIDDLE_C + 2); break;
      case 'l': set_note(c, bank.tom, mod::MIDDLE_C - 3); break;
      case 'c': set_note(c, bank.crash, mod::MIDDLE_C); break;
      case '.': break;
      default: r.fail(std::string("unknown drum '") + tokens[row] + "'");
    }
  }
}

enum class Voice { bass, guitar, lead };

struct LineState {
  int sample = 0;  // the sample sounding, for slides
  int held = -1;   // rows the lead note has held, -1 when none sounds
};

const Instrument& instrument_for(const Bank& bank, Voice v, bool small) {
  if (v == Voice::bass) return bank.bass;
  if (v == Voice::lead) return bank.lead;
  return small ? bank.chug : bank.chord;
}

void write_token(const Bank& bank, Voice voice, std::string tok, int level, mod::Cell& c, LineState& st,
                 const Reader& r) {
  if (tok == ".") {
    // A note sets held to 0 and each "." adds one, so a note on row 0 first wavers on row 4. The
    // effect is written again on each further row because it acts only on the row that carries it.
    if (voice == Voice::lead && st.held >= 0 && ++st.held >= VIBRATO_AFTER) {
      c.effect = mod::VIBRATO;
      c.param = VIBRATO;
    }
    return;
  }
  if (tok == "-") {
    c.effect = mod::VOLUME_SLIDE;
    c.param = FADE_OUT;
    // With no note held, the dots that follow stay empty instead of bringing in vibrato.
    st.held = -1;
    return;
  }
  if (tok == ">") {
    c.effect = mod::VOLUME_SLIDE;
    c.param = FADE_SLOWLY;
    return;
  }
  if (tok == "*") {
    set_note(c, bank.crash, mod::MIDDLE_C);
    // The crash takes over the channel, so the former note no longer counts as sounding. It
    // returns before the level is applied and keeps its own volume even in a quiet bar.
    st = {};
    return;
  }
  int volume = -1;
  // "E2:32" becomes the note "E2" with volume 32; -1 stands for no suffix.
  if (const auto colon = tok.find(':'); colon != std::string::npos) {
    volume = std::atoi(tok.c_str() + colon + 1);
    tok.resize(colon);
    if (volume < 0 || volume > 64) r.fail("volume out of range in '" + tok + "'");
  }
  const bool slide = !tok.empty() && tok[0] == '/';
  bool small = false;
  const int midi = parse_note(slide ? tok.substr(1) : tok, &small);
  if (midi < 0 || (small && voice != Voice::guitar)) {
    r.fail("bad token '" + tok + "'");
    return;
  }
  const Instrument& in = instrument_for(bank, voice, small);
  if (slide) {
    // The sounding sample plays on during a slide, so the target must be reachable within that
    // sample's zone, not in the zone a fresh note would get.
    const int note = note_in_zone(in, st.sample, midi);
    if (note < 0) {
      r.fail("slide '" + tok + "' leaves the zone of its note");
      return;
    }
    // No sample number is written, as one would set the volume back to the sample's default.
    c.period = mod::period_of(note);
    c.effect = mod::PORTAMENTO;
    c.param = SLIDE_SPEED;
    st.held = 0;
    return;
  }
  const Placed at = place(in, midi);
  if (at.note < 0) {
    r.fail("note '" + tok + "' outside the instrument");
    return;
  }
  set_note(c, at.sample, at.note);
  st.sample = at.sample;
  st.held = 0;
  // At full level and without a suffix the sample's own volume is right already, and the effect
  // slot stays free. Otherwise the level scales the volume, rounding down: 45 at level 40 gives 45
  // * 40 / 64 = 28.
  if (volume >= 0 || level < 64) {
    const int own = volume >= 0 ? module_volume(volume) : bank.samples[static_cast<size_t>(at.sample - 1)].volume;
    c.effect = mod::SET_VOLUME;
    c.param = static_cast<uint8_t>(own * std::clamp(level, 0, 64) / 64);
  }
}

void write_line(const Bank& bank, Voice voice, int channel, const Tokens& tokens, const Section& s, mod::Pattern& p,
                const Reader& r) {
  // The state starts fresh in each section, so dots at its beginning add no vibrato to a note left
  // over from the section before.
  LineState st;
  for (int row = 0; row < mod::ROWS; ++row)
    write_token(bank, voice, tokens[row], s.bar_levels[static_cast<size_t>(row / STEPS)], p.rows[row][channel], st, r);
}

}  // namespace

Built build_section(const Bank& bank, const Section& s) {
  Built b;
  const Reader drums{s.name, "drums", b.errors};
  write_drums(bank, read_tokens(s.drums, true, drums), b.pattern, drums);
  const Reader bass{s.name, "bass", b.errors};
  write_line(bank, Voice::bass, BASS_CHANNEL, read_tokens(s.bass, false, bass), s, b.pattern, bass);
  const Reader guitar{s.name, "guitar", b.errors};
  write_line(bank, Voice::guitar, GUITAR_CHANNEL, read_tokens(s.guitar, false, guitar), s, b.pattern, guitar);
  const Reader lead{s.name, "lead", b.errors};
  write_line(bank, Voice::lead, LEAD_CHANNEL, read_tokens(s.lead, false, lead), s, b.pattern, lead);
  return b;
}

bool put_effect(mod::Pattern& p, int row, int channel, uint8_t effect, uint8_t param) {
  mod::Cell& c = p.rows[row][channel];
  // The parameter is tested too, because effect 0 with a parameter is an arpeggio in a MOD cell.
  if (c.effect != mod::NO_EFFECT || c.param != 0) return false;
  c.effect = effect;
  c.param = param;
  return true;
}

// Takes the lowest free channel, so repeated calls spread out. On the intro's first row the
// panning fills channels 0 and 1, then speed and tempo land on 2 and 3. That works only while no
// note there needs a volume effect, so the intro's first bar must stay at level 64.
bool put_free_effect(mod::Pattern& p, int row, uint8_t effect, uint8_t param) {
  for (int ch = 0; ch < mod::CHANNELS; ++ch)
    if (put_effect(p, row, ch, effect, param)) return true;
  return false;
}

}  // namespace vs::pack
