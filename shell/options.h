// The command line of vshoot. With no options the game runs as on the
// original machine: a window, sound, keyboard and joystick, data files from
// the current directory. Every option is one entry of the option table
// (options.cpp): its value kind, its range or its choices, and the setter
// that stores it; the parser, --help, the manual page and the settings
// file all read that table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bindings.h"
#include "platform/geometry.h"
#include "platform/scaling.h"
#include "resources/texts.h"

namespace vs {

struct ShotRequest {
  long frame = 0;
  std::string file;
};

struct Options {
  std::string data;                        // --data DIR, or the folder the search found
  std::vector<std::string> data_searched;  // the folders looked at without --data
  bool headless = false;                   // --headless
  long frames = 0;                         // --frames N (0: no limit)
  std::string replay;                      // --replay FILE
  std::string record;                      // --record FILE
  std::string trace;                       // --trace FILE
  std::string audio_out;                   // --audio-out FILE
  std::vector<ShotRequest> shots;          // --shot N:FILE, any number
  int scale = 0;                           // --scale N (0: the largest that fits the desktop)
  WindowGeometry geometry;                 // --geometry WxH[+X+Y]: the window as the player left it
  bool fullscreen = false;                 // --fullscreen
  Scaling scaling = Scaling::sharp;        // --scaling MODE
  bool vsync = false;                      // --vsync
  bool no_pause = false;                   // --no-pause
  bool nosound = false;                    // --nosound
  std::optional<int> audio_latency;        // --audio-latency MS (none: the game's default)
  Lang lang = Lang::ko;                    // --lang ko|en
  int audio_rate = 5000;                   // --audio-rate HZ: the output rate the sound library reports
  std::string config;                      // --config FILE ("": the default settings file, where one is read)
  std::string settings_file;               // the settings file this run reads and writes ("": none)
  Bindings bindings;                       // the settings file's keys and buttons
  // How a missing data file's hint tells the way to a data pack ("": not
  // at all); main names the generator beside an installed game instead.
  std::string get_pack = "get the free pack: \"build/mkdata DIR\", then \"vshoot --data DIR\"; or run scripts/play.sh";
  // The installed generator as the player types it ("vshoot-mkdata"); ""
  // for a game run from its build tree, whose help names build/mkdata.
  std::string generator;
  // Problems found before the first frame that the player should see on
  // screen as well (a settings line that could not be read), one line each.
  std::vector<std::string> notices;
  enum class Answer { none, help, version };
  Answer answer = Answer::none;  // --help, --version: print it and end
};

// What an option takes after its name.
enum class OptionArg {
  none,    // a flag: nothing on the command line, yes or no in the settings file
  text,    // a non-empty name
  number,  // a whole number from `min` to `max`
  choice,  // one of the names of `choices`
  shot,    // N:FILE
};

// A value as the parser checked it: the text, and for a flag 1 (yes) or 0
// (no), for a number its value, for a choice the index into its choices.
struct OptionValue {
  std::string_view text;
  long number = 0;
};

// Where an option may be given: everywhere, or only on the command line
// (the options of one run, which a settings file must not make permanent).
enum class OptionUse { anywhere, command_line };

// One option: how it is written, parsed, stored and documented.
struct OptionDoc {
  const char* name;  // "--scale"
  const char* arg;   // shown in the usage; nullptr for a flag
  OptionArg kind;
  long min = 0, max = 0;                   // number
  std::span<const char* const> choices{};  // choice
  OptionUse use = OptionUse::anywhere;
  // Stores the value; returns "" or what is wrong with it (the value is
  // well formed, but the option cannot take it, such as a missing folder).
  std::string (*set)(Options&, const OptionValue&) = nullptr;
  const char* help = "";
};

enum class Parse { run, exit_ok, exit_usage };

// A run driven by a script or a harness (--replay, --record, --trace,
// --audio-out, --shot, --frames): nobody is there to click a box, and no
// settings file changes what it does unless --config names one.
bool scripted_run(const Options& o);

// Fills `o` from argv. On exit_ok the text to print on stdout is in `out`
// (help, version); on exit_usage the one-line error is in `out`.
Parse parse_options(int argc, const char* const* argv, Options& o, std::string& out);
// One option by its name without the dashes ("scale"), nullptr if none.
const OptionDoc* find_option_named(std::string_view bare_name);
// Checks `value` for `doc` and stores it: "" or the error, which names
// the option as `shown` (the command line's "--scale", a file's "scale").
std::string set_option(const OptionDoc& doc, std::string_view value, Options& o, std::string_view shown);
std::string usage_text();
// After the data folder is settled: "" when the output options name files
// of their own, else the usage error (two outputs naming one file, or an
// output naming the replay or one of the data files).
std::string clashing_outputs(const Options& o);
// The answer to a command line that starts no run: the help or the version
// on the standard output (status 0), or the error line and, with
// `point_to_help`, a line pointing to --help on the standard error stream
// (status 2).
int answer_command_line(Parse p, const std::string& text, bool point_to_help);

// Every option in the order --help lists them.
std::span<const OptionDoc> option_table();
// The game's controls, shown after the options.
extern const char* const controls_text;
// How to get data, shown after the controls: for the build tree (an empty
// `generator`) or for an installed game and its generator.
std::string data_text(const std::string& generator);

}  // namespace vs
