// The silent output of headless runs: it plays nothing, but mixes exactly
// a frame's share of samples per displayed frame (sound/paced_output.h).
#include "sound/paced_output.h"

namespace vs {

std::unique_ptr<AudioOutput> make_headless_output(WavWriter* record) { return std::make_unique<PacedOutput>(record); }

}  // namespace vs
