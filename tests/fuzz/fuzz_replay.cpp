// A replay file's text through the parser, keyboard and joystick lines.
#include <string>
#include <vector>

#include "platform/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<vs::ReplayEvent> events;
  std::vector<vs::ReplayJoy> joy;
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!vs::parse_replay(text, events, error, &joy) && error.rfind("line ", 0) != 0) __builtin_trap();
  return 0;
}
