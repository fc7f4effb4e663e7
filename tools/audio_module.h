// The music of the data pack, "deatmetl.mod": an E-minor rock tune of
// about a hundred seconds at 150 beats per minute. make_module() itself is
// declared in audio_pack.h; this is for the tests.
#pragma once

#include <string>
#include <vector>

namespace vs::pack {

// Faults in the tune's notation (a bar of the wrong length, a note outside
// its instrument); empty when the score is sound.
std::vector<std::string> tune_errors();

}  // namespace vs::pack
