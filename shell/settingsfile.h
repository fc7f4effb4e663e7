// The player's settings file: "NAME = VALUE" lines whose names are the
// long options without their dashes ("scaling = integer", "fullscreen =
// yes"), and the bindings "key KEY = GAMEKEY" and "button BUTTON = ACTION".
// Windowed runs read $XDG_CONFIG_HOME/vshoot/vshoot.conf (or the file of
// --config); the command line wins over it. A line that cannot be read is
// named and skipped. The game rewrites the file only to record what the
// player changed through the game's own keys, keeping every other line,
// comment and the order as they were; a file that is not text is never
// rewritten.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/options.h"

namespace vs {

// The settings file as lines, ready to be edited and written back.
struct SettingsText {
  std::vector<std::string> lines;  // as in the file, without their line ends
  bool missing = false;            // no file there yet
  bool usable = true;              // read as text: may be applied and rewritten
  std::string problem;             // why not (or why it could not be read)
};

// No settings file is anywhere near this size.
constexpr size_t MAX_SETTINGS_BYTES = size_t{1} << 20;

// The settings file a run with these command-line options reads: the one
// of --config, else the default one for a windowed run that no script
// drives; "" for none.
std::string settings_path(const Options& command_line);

SettingsText parse_settings_text(std::string_view bytes);
SettingsText read_settings_text(const std::string& path);
// Every line of `t` into `o` (the bindings too); a line that cannot be read
// adds "PATH:LINE: what is wrong (line skipped)" to `problems`.
void apply_settings(const SettingsText& t, const std::string& path, Options& o, std::vector<std::string>& problems);
// The setting `name` (an option without its dashes) set to `value`: its
// last line is changed in place, its comment kept; else a line is added.
void set_setting(SettingsText& t, std::string_view name, std::string_view value);
std::string settings_bytes(const SettingsText& t);
// Reads the file again (the player may have changed it meanwhile), sets one
// setting and writes the file whole. "" or the error line.
std::string save_setting(const std::string& path, std::string_view name, std::string_view value);

// The command line, then the settings file it leads to, then the command
// line again over it: `o` as the run uses it, the file's problems in
// `o.notices`, the file in `o.settings_file`. As parse_options. A --scale
// on the command line wins over the window size the file remembers.
Parse options_with_settings(int argc, const char* const* argv, Options& o, std::string& out);

}  // namespace vs
