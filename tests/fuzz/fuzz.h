// Shared by the libFuzzer targets: where a target draws (one buffer of its
// own, so that the sanitizers see any write outside it) and small readers
// of the fuzzer's bytes for positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "render/buffers.h"

namespace vs::fuzz {

inline std::unique_ptr<Buffer> fresh_buffer() { return std::make_unique<Buffer>(); }

// A coordinate from two input bytes: mostly on and around the screen, so
// that every clip edge is met.
inline int coord(const uint8_t* p, int span) { return (p[0] | (p[1] << 8)) % (span + 256) - 128; }

}  // namespace vs::fuzz
