// Windows has no sound server to ask: SDL's WASAPI output holds what the
// device's own period and the game's buffer size give, so --audio-latency
// asks for nothing there.
#include "sound/audio_output.h"

namespace vs {

void hint_server_latency(std::optional<int>) {}

}  // namespace vs
