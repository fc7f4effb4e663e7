// Band-limited sample-rate conversion of 8-bit unsigned mono effects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vs {

// `in` resampled from `from_rate` to `to_rate` (both > 0) with a
// Kaiser-windowed sinc whose cutoff sits below the lower of the two
// Nyquist frequencies, so that going down to 5000 Hz does not alias.
// The result has ceil(in.size() * to / from) samples.
// The kernel is tabulated once per call by phase (11000 to 5000 Hz has
// five), which gives the same bytes as computing every tap.
std::vector<uint8_t> resample_u8(const uint8_t* in, size_t n, int from_rate, int to_rate);
// Every tap computed from its distance: the reference the tabulated form
// is checked against, and the way taken when the phases do not repeat.
std::vector<uint8_t> resample_u8_direct(const uint8_t* in, size_t n, int from_rate, int to_rate);

}  // namespace vs
