// The command line of vshoot. With no options the game runs as on the
// original machine: a window, sound, keyboard and joystick, data files from
// the current directory.
#pragma once

#include <string>
#include <vector>

namespace vs {

struct ShotRequest {
  long frame = 0;
  std::string file;
};

struct Options {
  std::string data;          // --data DIR
  bool headless = false;     // --headless
  long frames = 0;           // --frames N (0: no limit)
  std::string replay;        // --replay FILE
  std::string record;        // --record FILE
  std::string trace;         // --trace FILE
  std::string audio_out;     // --audio-out FILE
  std::vector<ShotRequest> shots;  // --shot N:FILE, any number
  int scale = 1;             // --scale N
  bool fullscreen = false;   // --fullscreen
};

enum class Parse { run, exit_ok, exit_usage };

// Fills `o` from argv. On exit_ok the text to print on stdout is in `out`
// (help, version); on exit_usage the one-line error is in `out`.
Parse parse_options(int argc, const char* const* argv, Options& o, std::string& out);
std::string usage_text();

}  // namespace vs
