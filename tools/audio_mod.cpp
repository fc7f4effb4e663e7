/*
 * Serialises a Module into the bytes of a module file and converts between notes and periods
 * through one table. The writer appends strictly in file order: title, sample headers, order
 * table, tag, pattern cells, then sample data. Headers and data both take their length from
 * stored_length, because a reader finds each sample by adding up the lengths before it.
 */
#include "tools/audio_mod.h"

#include <algorithm>

namespace vs::pack::mod {

namespace {

constexpr uint16_t PERIODS[NOTES] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 .. B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 .. B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 .. B-3
};

// Lengths are stored as 16-bit counts of two-byte words, so 65535 words is the ceiling.
constexpr size_t MAX_SAMPLE_BYTES = 2 * 0xffff;

void put_text(std::vector<uint8_t>& out, const std::string& s, size_t width) {
  for (size_t i = 0; i < width; ++i) out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
}

// Takes a count of words, not bytes, and stores the high byte first.
void put_word(std::vector<uint8_t>& out, size_t words) {
  out.push_back(static_cast<uint8_t>((words >> 8) & 0xff));
  out.push_back(static_cast<uint8_t>(words & 0xff));
}

size_t stored_length(const Sample& s) { return std::min(s.data.size(), MAX_SAMPLE_BYTES) & ~size_t{1}; }

void put_sample_header(std::vector<uint8_t>& out, const Sample& s) {
  const size_t len = stored_length(s);
  size_t start = s.loop_start & ~size_t{1};
  size_t loop = s.loop_length & ~size_t{1};
  // Rejecting a start at or past the end also keeps len - start below from wrapping around. With
  // 100 bytes, a loop of 40 from 80 is cut to 20.
  if (loop < 2 || start >= len) {
    start = 0;
    loop = 0;
  }
  loop = std::min(loop, len - start);
  put_text(out, s.name, 22);
  put_word(out, len / 2);
  out.push_back(0);  // finetune
  out.push_back(static_cast<uint8_t>(std::clamp(s.volume, 0, 64)));
  put_word(out, start / 2);
  put_word(out, loop >= 2 ? loop / 2 : 1);  // one word means "no loop"
}

// The sample number is split over two bytes: sample 31, period 428 (0x1AC), effect 0xC, parameter
// 0x40 give 11 AC FC 40.
void put_cell(std::vector<uint8_t>& out, const Cell& c) {
  const int sample = c.sample <= SAMPLES ? c.sample : 0;
  out.push_back(static_cast<uint8_t>((sample & 0xf0) | ((c.period >> 8) & 0x0f)));
  out.push_back(static_cast<uint8_t>(c.period & 0xff));
  out.push_back(static_cast<uint8_t>(((sample & 0x0f) << 4) | (c.effect & 0x0f)));
  out.push_back(c.param);
}

}  // namespace

// Notes outside the table take its nearest end, so 40 gives the period of 35.
uint16_t period_of(int note) { return PERIODS[std::clamp(note, 0, NOTES - 1)]; }

int note_of(uint16_t period) {
  for (int n = 0; n < NOTES; ++n)
    if (PERIODS[n] == period) return n;
  return -1;
}

std::vector<uint8_t> write(const Module& m) {
  std::vector<uint8_t> out;
  put_text(out, m.title, 20);
  for (const auto& s : m.samples) put_sample_header(out, s);

  // Readers count the patterns from the highest entry of the whole order
  // table, so exactly that many are stored; entries naming a pattern that
  // does not exist play the first one.
  const size_t orders = std::clamp<size_t>(m.order.size(), 1, MAX_ORDERS);
  // At least 1, so entry 0 stays valid even without patterns; the empty pattern is then written
  // for it.
  const int known = std::clamp(static_cast<int>(m.patterns.size()), 1, MAX_PATTERNS);
  std::array<uint8_t, MAX_ORDERS> table{};
  int patterns = 1;
  for (size_t i = 0; i < orders && i < m.order.size(); ++i) {
    // With three patterns, the order 0, 5, 2 becomes 0, 0, 2 and three patterns are stored.
    table[i] = m.order[i] < known ? m.order[i] : 0;
    patterns = std::max(patterns, table[i] + 1);
  }
  out.push_back(static_cast<uint8_t>(orders));
  out.push_back(127);  // restart byte as ProTracker writes it: unused
  for (const uint8_t p : table) out.push_back(p);
  put_text(out, "M.K.", 4);

  const Pattern empty{};
  for (int p = 0; p < patterns; ++p) {
    const Pattern& pat = p < static_cast<int>(m.patterns.size()) ? m.patterns[p] : empty;
    for (const auto& row : pat.rows)
      for (const auto& cell : row) put_cell(out, cell);
  }
  for (const auto& s : m.samples) {
    const size_t len = stored_length(s);
    for (size_t i = 0; i < len; ++i) out.push_back(static_cast<uint8_t>(s.data[i]));
  }
  return out;
}

}  // namespace vs::pack::mod
