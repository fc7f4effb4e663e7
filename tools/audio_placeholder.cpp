// Placeholder until the synthesised sounds land.
#include "tools/audio_pack.h"

namespace vs::pack {

std::vector<uint8_t> make_effect(const std::string&) { return {}; }
std::vector<uint8_t> make_module() { return {}; }

}  // namespace vs::pack
