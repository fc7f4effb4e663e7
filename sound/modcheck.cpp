#include "sound/modcheck.h"

#include <algorithm>
#include <cstring>

namespace vs {
namespace {

unsigned get16(const uint8_t* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }
void put16(uint8_t* p, unsigned v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
bool digit(uint8_t c) { return c >= '0' && c <= '9'; }

struct Signature {
  char text[5];
  int channels;
};
constexpr Signature SIGNATURES[] = {
    {"M.K.", 4}, {"M!K!", 4}, {"M&K!", 4}, {"FLT4", 4}, {"4CHN", 4}, {"N.T.", 4},
    {"6CHN", 6}, {"8CHN", 8}, {"CD81", 8}, {"OCTA", 8}, {"OKTA", 8},
};

// Sample header fields, in words (big-endian), at these offsets of the header.
constexpr size_t LENGTH = 22, LOOP_START = 26, LOOP_LENGTH = 28;

}  // namespace

int mod_channels(std::span<const uint8_t> b) {
  if (b.size() < MOD_PATTERNS) return 0;
  const uint8_t* s = b.data() + MOD_SIGNATURE;
  for (const Signature& sig : SIGNATURES)
    if (std::memcmp(s, sig.text, 4) == 0) return sig.channels;
  if (digit(s[0]) && std::memcmp(s + 1, "CHN", 3) == 0) return s[0] - '0' >= 1 ? s[0] - '0' : 0;
  if (digit(s[0]) && digit(s[1]) && s[2] == 'C' && s[3] == 'H') {
    const int n = (s[0] - '0') * 10 + (s[1] - '0');
    return n >= 1 && n <= 32 ? n : 0;
  }
  return 0;
}

std::optional<std::vector<uint8_t>> safe_mod_copy(std::span<const uint8_t> b, int* clamped) {
  if (clamped) *clamped = 0;
  const int channels = mod_channels(b);
  if (channels == 0) return std::nullopt;
  // Another format's header in front of a MOD signature would send libxmp
  // to another loader.
  if (std::memcmp(b.data(), "Extended Module:", 16) == 0) return std::nullopt;
  const unsigned song = b[MOD_SONG_LENGTH];
  if (song == 0) return std::nullopt;
  const unsigned played = std::min(song, 128u);  // orders a song can hold

  std::vector<uint8_t> m(b.begin(), b.end());
  m[MOD_SONG_LENGTH] = static_cast<uint8_t>(played);
  // The pattern count is the highest entry of the whole order list plus
  // one. Entries past the song are never played; one that is no pattern
  // number at all is set to 0 so that every reader counts the same.
  unsigned highest = 0;
  for (unsigned i = 0; i < 128; ++i) {
    uint8_t& o = m[MOD_ORDERS + i];
    if (o > 127) {
      if (i < played) return std::nullopt;
      o = 0;
    }
    highest = std::max<unsigned>(highest, o);
  }
  const size_t pattern_bytes = size_t{64} * 4 * static_cast<size_t>(channels);
  const size_t data_start = MOD_PATTERNS + (highest + 1) * pattern_bytes;
  if (data_start > m.size()) return std::nullopt;

  // Sample data follows the patterns in sample order; a sample whose data
  // runs past the end of the file keeps what is there.
  size_t at = data_start;
  for (int i = 0; i < MOD_SAMPLES; ++i) {
    uint8_t* h = m.data() + MOD_SAMPLE_HEADERS + static_cast<size_t>(i) * MOD_SAMPLE_HEADER_BYTES;
    const size_t words = get16(h + LENGTH);
    const size_t present = (m.size() - at) / 2;
    if (words > present) {
      const auto len = static_cast<unsigned>(present);
      put16(h + LENGTH, len);
      const unsigned start = get16(h + LOOP_START), loop = get16(h + LOOP_LENGTH);
      if (start >= len) {
        put16(h + LOOP_START, 0);
        put16(h + LOOP_LENGTH, 1);  // 1 word: no loop, as trackers write it
      } else if (start + loop > len) {
        put16(h + LOOP_LENGTH, len - start);
      }
      if (clamped) ++*clamped;
    }
    at += 2 * std::min(words, present);
  }
  return m;
}

}  // namespace vs
