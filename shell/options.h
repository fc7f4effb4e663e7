// The command line of vshoot. With no options the game runs as on the
// original machine: a window, sound, keyboard and joystick, data files from
// the current directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/scaling.h"
#include "resources/texts.h"

namespace vs {

struct ShotRequest {
  long frame = 0;
  std::string file;
};

struct Options {
  std::string data;          // --data DIR, or the folder the search found
  std::vector<std::string> data_searched;  // the folders looked at without --data
  bool headless = false;     // --headless
  long frames = 0;           // --frames N (0: no limit)
  std::string replay;        // --replay FILE
  std::string record;        // --record FILE
  std::string trace;         // --trace FILE
  std::string audio_out;     // --audio-out FILE
  std::vector<ShotRequest> shots;  // --shot N:FILE, any number
  int scale = 0;             // --scale N (0: the largest that fits the desktop)
  bool fullscreen = false;   // --fullscreen
  Scaling scaling = Scaling::sharp;  // --scaling MODE
  bool vsync = false;        // --vsync
  bool no_pause = false;     // --no-pause
  bool nosound = false;      // --nosound
  std::optional<int> audio_latency;  // --audio-latency MS (none: the game's default)
  Lang lang = Lang::ko;      // --lang ko|en
  int audio_rate = 5000;     // --audio-rate HZ: the rate the sound library reports
  // How a missing data file's hint tells the way to a data pack ("": not
  // at all); main names the generator beside an installed game instead.
  std::string get_pack = "get the free pack: \"build/mkdata DIR\", then \"vshoot --data DIR\"; or run scripts/play.sh";
};

enum class Parse { run, exit_ok, exit_usage };

// Fills `o` from argv. On exit_ok the text to print on stdout is in `out`
// (help, version); on exit_usage the one-line error is in `out`.
Parse parse_options(int argc, const char* const* argv, Options& o, std::string& out);
std::string usage_text();
// After the data folder is settled: "" when the output options name files
// of their own, else the usage error (two outputs naming one file, or an
// output naming the replay or one of the data files).
std::string clashing_outputs(const Options& o);
// The answer to a command line that starts no run: the help or the version
// on the standard output (status 0), or the error line, with the usage when
// `with_usage`, on the standard error stream (status 2).
int answer_command_line(Parse p, const std::string& text, bool with_usage);

enum class OptionArg { none, text, count, shot, scaling, millis, lang };

// One documented option, as --help and the manual page show it.
struct OptionDoc {
  const char* name;
  const char* arg;  // shown in the usage; nullptr for a flag
  OptionArg kind;
  const char* help;
};
// Every option in the order --help lists them.
const OptionDoc* option_table(size_t& count);
// The game's controls and how to get data, shown after the options.
extern const char* const controls_text;

}  // namespace vs
