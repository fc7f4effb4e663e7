// The sound server's buffer, asked for through the environment before SDL
// opens its device (audio_output.h tells why and which backends read it).
#include <cstdlib>
#include <string>

#include "sound/audio_output.h"

namespace vs {

void hint_server_latency(std::optional<int> ms) {
  constexpr const char* PULSE = "PULSE_LATENCY_MSEC";
  if (ms && *ms <= 0) return;
  if (!ms && std::getenv(PULSE) != nullptr) return;  // the player's own
  setenv(PULSE, std::to_string(ms.value_or(DEFAULT_SERVER_LATENCY_MS)).c_str(), 1);
}

}  // namespace vs
