/*
 * Turns a WAV image held in memory into unsigned 8-bit mono. read_wav checks the RIFF/WAVE tags,
 * find_chunks locates the fmt and data bodies inside the caller's buffer without copying, and
 * parse_format reads the fields. convertible has to accept those fields before convert runs,
 * because the frame count is a division by block_align. A failed step sets the error and leaves
 * pcm empty.
 */
#include "sound/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vs {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr uint16_t MAX_CHANNELS = 8;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint16_t block_align = 0;
  uint16_t bits = 0;
};

struct Chunks {
  const uint8_t* fmt = nullptr;
  size_t fmt_size = 0;
  const uint8_t* data = nullptr;
  size_t data_size = 0;
};

// Walks the chunk list of the RIFF body. A chunk that claims more than the
// file holds is broken, except the data chunk: recorders that stopped early
// leave a truncated one, and its whole frames are still good.
bool find_chunks(const uint8_t* p, size_t size, Chunks& c) {
  size_t at = 12;
  // The subtraction cannot wrap: read_wav has checked for 12 bytes, and the loop is left once at
  // passes size.
  while (size - at >= 8) {
    const uint8_t* id = p + at;
    const size_t len = le32(p + at + 4);
    const size_t body = at + 8;
    const size_t avail = size - body;
    if (std::memcmp(id, "data", 4) == 0) {
      c.data = p + body;
      c.data_size = std::min(len, avail);
      // The chunks may come in either order; the walk ends once both are found.
      if (c.fmt) return true;
    } else if (std::memcmp(id, "fmt ", 4) == 0) {
      if (len > avail) return false;
      c.fmt = p + body;
      c.fmt_size = len;
      if (c.data) return true;
    }
    if (len > avail) break;
    at = body + len + (len & 1);  // chunks are padded to even sizes
    // An odd last chunk without its pad byte puts at one past size, where size - at would wrap to
    // a huge number.
    if (at > size) break;
  }
  return c.fmt && c.data;
}

bool parse_format(const uint8_t* f, size_t size, Format& fmt) {
  if (size < 16) return false;
  fmt.tag = le16(f);
  fmt.channels = le16(f + 2);
  fmt.block_align = le16(f + 12);
  fmt.bits = le16(f + 14);
  if (fmt.tag == FORMAT_EXTENSIBLE) {
    if (size < 40) return false;
    fmt.tag = le16(f + 24);  // the sub-format GUID starts with the plain tag
  }
  return true;
}

bool convertible(const Format& f) {
  if (f.channels == 0 || f.channels > MAX_CHANNELS) return false;
  const bool pcm = f.tag == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == FORMAT_FLOAT && (f.bits == 32 || f.bits == 64);
  if (!pcm && !flt) return false;
  // 16-bit stereo must give 2 * 2 = 4. This keeps the divisor above zero and sample reads inside
  // their frame.
  return f.block_align == f.channels * (f.bits / 8);
}

// One sample as a value in [-1, 1).
double sample_at(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8: return (p[0] - 128) / 128.0;
    case 16: return static_cast<int16_t>(le16(p)) / 32768.0;
    case 24: {
      // The three bytes go into the top of the word so that the sign bit lands in bit 31: 00 00 80
      // becomes -2147483648, which is -1.0.
      const int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24));
      return v / 2147483648.0;
    }
    case 32:
      if (f.tag == FORMAT_FLOAT) {
        float v;
        const uint32_t u = le32(p);
        std::memcpy(&v, &u, 4);
        // NaN and infinity count as silence, since one of them would spoil the channel sum.
        return std::isfinite(v) ? v : 0.0;
      }
      return static_cast<int32_t>(le32(p)) / 2147483648.0;
    default: {  // 64-bit float
      uint64_t u = le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32);
      double v;
      std::memcpy(&v, &u, 8);
      return std::isfinite(v) ? v : 0.0;
    }
  }
}

uint8_t to_u8(double v) {
  // -1.0 gives 0, 0.0 gives 128, and a float sample at 1.0 gives 256, which is cut to 255.
  const long q = std::lround(v * 128.0) + 128;
  return static_cast<uint8_t>(std::clamp(q, 0L, 255L));
}

std::vector<uint8_t> convert(const uint8_t* data, size_t frames, const Format& f) {
  std::vector<uint8_t> out(frames);
  const size_t width = f.bits / 8;
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = data + i * f.block_align;
    // This form is already the target, so its bytes are copied unchanged.
    if (f.tag == FORMAT_PCM && f.bits == 8 && f.channels == 1) {
      out[i] = frame[0];
      continue;
    }
    double sum = 0;
    for (size_t ch = 0; ch < f.channels; ++ch) sum += sample_at(frame + ch * width, f);
    out[i] = to_u8(sum / f.channels);
  }
  return out;
}

}  // namespace

WavResult read_wav(const uint8_t* bytes, size_t size) {
  WavResult r;
  if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    r.error = WavError::not_wav;
    return r;
  }
  Chunks c;
  Format f;
  if (!find_chunks(bytes, size, c) || !parse_format(c.fmt, c.fmt_size, f)) {
    r.error = WavError::not_wav;
    return r;
  }
  if (!convertible(f)) {
    r.error = WavError::invalid_format;
    return r;
  }
  // The division drops a partial last frame: 10 bytes at block_align 4 make 2 frames. An empty
  // data chunk gives empty pcm without an error.
  r.pcm = convert(c.data, c.data_size / f.block_align, f);
  return r;
}

}  // namespace vs
