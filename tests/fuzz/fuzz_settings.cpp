// A settings file's bytes through the reader, the options and bindings it
// sets, and the writer: a file read as text comes back byte for byte when
// nothing is changed (every line end a line feed), and a setting written
// into it is read back with that value.
#include <string>
#include <string_view>
#include <vector>

#include "shell/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vs::SettingsText t = vs::parse_settings_text(bytes);
  vs::Options o;
  std::vector<std::string> problems;
  vs::apply_settings(t, "fuzz.conf", o, problems);
  if (!t.usable) return 0;
  const std::string again = vs::settings_bytes(t);
  if (again != bytes && again != std::string(bytes) + "\n") __builtin_trap();
  vs::set_setting(t, "audio-latency", "300");
  vs::Options p;
  problems.clear();
  vs::apply_settings(vs::parse_settings_text(vs::settings_bytes(t)), "fuzz.conf", p, problems);
  if (p.audio_latency != 300) __builtin_trap();
  return 0;
}
