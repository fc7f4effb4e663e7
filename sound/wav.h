// Reader of RIFF WAV effects. Every PCM or float form is converted to the
// 8-bit unsigned mono the mixer plays; the rate in the header is ignored,
// since the game takes every effect to be recorded at 11000 Hz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vs {

enum class WavError {
  none,
  not_wav,         // not RIFF/WAVE, chunks broken, no fmt or data
  invalid_format,  // a WAV, but not a form we can convert
};

struct WavResult {
  WavError error = WavError::none;
  std::vector<uint8_t> pcm;  // unsigned 8-bit mono
};

// Never reads outside [bytes, bytes + size).
WavResult read_wav(const uint8_t* bytes, size_t size);

}  // namespace vs
