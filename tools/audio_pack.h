// The sounds of the free data pack: the six effects and the module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vs::pack {

// The whole file for one of "test1.wav", "test3.wav", "test4.wav",
// "th2.wav", "l1.wav", "thunder.wav": RIFF WAV, 8-bit unsigned mono PCM,
// 11000 Hz. Empty for any other name.
std::vector<uint8_t> make_effect(const std::string& name);
// The whole file of "deatmetl.mod": a 4-channel ProTracker module.
std::vector<uint8_t> make_module();

}  // namespace vs::pack
