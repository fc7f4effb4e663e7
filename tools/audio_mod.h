// A 4-channel ProTracker module ("M.K.", 31 instruments) in memory, and
// its writer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vs::pack::mod {

constexpr int CHANNELS = 4;
constexpr int ROWS = 64;
constexpr int SAMPLES = 31;
constexpr int MAX_PATTERNS = 64;  // the limit of "M.K." modules
constexpr int MAX_ORDERS = 128;
constexpr int NOTES = 36;     // C-1 .. B-3
constexpr int MIDDLE_C = 12;  // C-2: plays a sample at its own rate

// Rate in Hz at which a PAL Amiga plays a sample at period 428 (C-2).
constexpr double NATURAL_RATE = 3546894.6 / 428.0;

// ProTracker's period for note 0 (C-1) .. 35 (B-3), finetune 0.
uint16_t period_of(int note);
// The note of a period from that table, or -1.
int note_of(uint16_t period);

struct Sample {
  std::string name;          // up to 22 characters
  std::vector<int8_t> data;  // an even number of bytes, at most 131070
  int volume = 64;           // 0..64
  size_t loop_start = 0;     // bytes, even
  size_t loop_length = 0;    // bytes, even; 0 for a sample played once
};

// Effect numbers used by the tune.
enum Effect : uint8_t {
  NO_EFFECT = 0x0,
  PORTAMENTO = 0x3,
  VIBRATO = 0x4,
  VOLUME_SLIDE = 0xA,
  SET_VOLUME = 0xC,
  PATTERN_BREAK = 0xD,
  EXTENDED = 0xE,   // the parameter's high digit picks the effect
  SET_SPEED = 0xF,  // below 0x20 ticks per row, else beats per minute
};

// E8x: the channel's panning, x from 0 (left) to 15 (right). ProTracker
// ignores it; libxmp, the game's player, honours it even in M.K. files.
constexpr uint8_t PAN_CENTRE = 0x88;

struct Cell {
  uint16_t period = 0;  // 0: no new note
  uint8_t sample = 0;   // 1..31, 0: none
  uint8_t effect = 0;
  uint8_t param = 0;
};

struct Pattern {
  std::array<std::array<Cell, CHANNELS>, ROWS> rows{};
};

struct Module {
  std::string title;  // up to 20 characters
  std::array<Sample, SAMPLES> samples{};
  std::vector<Pattern> patterns;
  std::vector<uint8_t> order;  // pattern numbers, 1..128 entries
};

// The file. Over-long names, odd or over-long sample data and loops past
// the end are cut to what the format holds, so the result always loads.
std::vector<uint8_t> write(const Module& m);

}  // namespace vs::pack::mod
