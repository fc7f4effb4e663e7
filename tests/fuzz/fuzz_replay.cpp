// A replay file's text through the parser, keyboard and joystick lines
// (both forms: four buttons, and the older two); every joystick reading it
// gives is one the port could report.
#include <string>
#include <vector>

#include "platform/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vs::ReplayEvent> events;
  std::vector<vs::ReplayJoy> joy;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!vs::parse_replay(text, events, error, &joy)) {
    if (error.rfind("line ", 0) != 0) __builtin_trap();
    return 0;
  }
  for (const vs::ReplayJoy& j : joy)
    if ((j.reading.buttons & 0x0F) != 0 || j.reading.x < 0 || j.reading.x > 999 || j.reading.y < 0 || j.reading.y > 999)
      __builtin_trap();
  return 0;
}
