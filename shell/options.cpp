/*
 * Turns command-line words into fields of Options by way of one table, from which the help text is
 * also built. parse_options walks argv from left to right, find_option splits an inline value off
 * and looks the entry up, and set_option first has check_value test the text against the entry's
 * kind and then hands the result to the entry's setter. The setters rely on that order: they index
 * arrays and narrow numbers without checking again. Errors travel back as strings, where an empty
 * string means success, and parse_options turns the first one into exit_usage.
 */
#include "shell/options.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "resources/datafiles.h"

namespace vs {

namespace {

using Arg = OptionArg;
using Value = OptionValue;

// The largest value of nine digits, which is also the longest number parse_number takes, so as a
// maximum it rejects nothing. check_value also recognises it as "no upper limit" and words the
// error as "N or more".
constexpr long NO_MAX = 999'999'999;
// The names and the modes below are paired by position: check_value yields the index of the
// matched name and the setter uses it in the second array. A new mode must go into both at the
// same place.
constexpr const char* scaling_names[] = {"sharp", "integer", "stretch"};
constexpr Scaling scaling_modes[] = {Scaling::sharp, Scaling::integer, Scaling::stretch};
// Paired by position with langs in the same way, so "en" gives index 1 and Lang::en.
constexpr const char* lang_names[] = {"ko", "en"};
constexpr Lang langs[] = {Lang::ko, Lang::en};
// The rates a card of the time offered and the ones today's devices run at.
constexpr const char* audio_rates[] = {"5000", "11000", "22050", "44100", "48000"};

// Stands in for the setter of an entry that has none, so that set_option can make one call in
// either case.
std::string no_error(Options&, const Value&) { return {}; }

// --data must name a folder: a missing one or a file would only show up
// later as a data file that is not there.
std::string set_data(Options& o, const Value& v) {
  // The view need not end in a zero byte, which stat requires, hence the copy.
  const std::string dir(v.text);
  struct stat st {};
  // The two tests must stay in this order, since st holds a result only when stat succeeded. On an
  // error o.data keeps its former value.
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "\"" + dir + "\" is not a directory";
  o.data = dir;
  return {};
}

std::string set_geometry(Options& o, const Value& v) {
  // The number limits in the message are plain text, so they must be changed by hand together with
  // the range that parse_geometry accepts.
  if (!parse_geometry(v.text, o.geometry))
    return std::string(1, '"').append(v.text).append("\" is not WxH or WxH+X+Y from 320x240 to 5120x3840");
  return {};
}

// Appends instead of replacing, which is what makes --shot repeatable; two requests for the same
// frame are both kept.
std::string add_shot(Options& o, const Value& v) {
  // check_value has already made sure of a colon, a frame number before it and a name after it.
  // Only the first colon divides: "12:a:b.png" gives frame 12 and the file "a:b.png".
  const size_t colon = v.text.find(':');
  o.shots.push_back(
      {std::strtol(std::string(v.text.substr(0, colon)).c_str(), nullptr, 10), std::string(v.text.substr(colon + 1))});
  return {};
}

// Every option, documented where it is parsed; --help, the manual page and
// the settings file read this table. The window's size is bounded by the
// largest window the display opens (8 times: 5120x3840); a longer sound
// latency than a second is a stale sound, not a steadier one.
constexpr OptionDoc option_docs[] = {
    {"--data",
     "DIR",
     Arg::text,
     0,
     0,
     {},
     OptionUse::anywhere,
     set_data,
     "read the data files from DIR instead of the current directory"},
    {"--headless",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       // A flag arrives as 1 or 0, not merely as present, so a "no" can switch it off again.
       o.headless = v.number != 0;
       return std::string();
     },
     "no window, no audio device, no joystick; frames run as fast as they can on a clock of exactly 60 "
     "frames per second"},
    {"--frames",
     "N",
     Arg::number,
     1,
     NO_MAX,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       // The minimum of 1 in this entry keeps 0 free for its meaning in Options, no limit.
       o.frames = v.number;
       return std::string();
     },
     "end after frame N with the normal shut-down"},
    {"--replay",
     "FILE",
     Arg::text,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       // Assigning the view to a string copies the characters, so the option does not depend on
       // the argument's storage. A name that is not empty also makes scripted_run true.
       o.replay = v.text;
       return std::string();
     },
     "feed keyboard bytes (and joystick readings) from FILE"},
    {"--record",
     "FILE",
     Arg::text,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       o.record = v.text;
       return std::string();
     },
     "write every keyboard byte and joystick change of the run to FILE as a replay"},
    {"--trace",
     "FILE",
     Arg::text,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       o.trace = v.text;
       return std::string();
     },
     "write one JSON line of game state per frame to FILE"},
    {"--audio-out",
     "FILE",
     Arg::text,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       o.audio_out = v.text;
       return std::string();
     },
     "write everything the sound library mixed to FILE (16-bit stereo WAV)"},
    {"--shot",
     "N:FILE",
     Arg::shot,
     0,
     0,
     {},
     OptionUse::command_line,
     add_shot,
     "write the picture presented in frame N to FILE as PNG (repeatable)"},
    {"--scale",
     "N",
     Arg::number,
     1,
     8,
     {},
     OptionUse::anywhere,
     [](Options& o, const Value& v) {
       // The range 1 to 8 was checked before this call, so the narrowing from long loses nothing.
       o.scale = static_cast<int>(v.number);
       return std::string();
     },
     "window size as a multiple of 640x480, 1 to 8 (default: the largest that fits the desktop)"},
    {"--geometry",
     "GEOMETRY",
     Arg::text,
     0,
     0,
     {},
     OptionUse::anywhere,
     set_geometry,
     "the window's size in pixels, WxH (320x240 to 5120x3840), or its size and the place of its top left "
     "corner, WxH+X+Y (over --scale); the settings file remembers the window so when it is closed"},
    {"--fullscreen",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::anywhere,
     [](Options& o, const Value& v) {
       o.fullscreen = v.number != 0;
       return std::string();
     },
     "start in full screen (Alt+Enter or F11 switch at any time)"},
    {"--scaling", "MODE", Arg::choice, 0, 0, scaling_names, OptionUse::anywhere,
     [](Options& o, const Value& v) {
       // Here number is an index into the choices, not a value: "stretch" is choice 2 and selects
       // scaling_modes[2].
       o.scaling = scaling_modes[v.number];
       return std::string();
     },
     "sharp (default: whole multiples, then smoothed to the largest 4:3 area), integer (whole multiples "
     "only), stretch (the whole window)"},
    {"--vsync",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::anywhere,
     [](Options& o, const Value& v) {
       o.vsync = v.number != 0;
       return std::string();
     },
     "present frames on the display's refresh"},
    {"--nosound",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::anywhere,
     [](Options& o, const Value& v) {
       o.nosound = v.number != 0;
       return std::string();
     },
     "no audio device: the sound library runs on the silent output of headless runs, the rest unchanged"},
    {"--no-pause",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::anywhere,
     [](Options& o, const Value& v) {
       o.no_pause = v.number != 0;
       return std::string();
     },
     "keep running while the window has no focus"},
    {"--audio-latency",
     "MS",
     Arg::number,
     0,
     1000,
     {},
     OptionUse::anywhere,
     [](Options& o, const Value& v) {
       // Any assignment fills the optional, so an explicit 0 stays distinct from the option not
       // being given.
       o.audio_latency = static_cast<int>(v.number);
       return std::string();
     },
     "how much sound the desktop's sound server holds, 0 to 1000 ms (windowed runs; default 50; 0: no hint, "
     "the server holds one 12.8 ms buffer); more steadies the sound on a slow or busy machine, less answers "
     "sooner"},
    {"--audio-rate", "HZ", Arg::choice, 0, 0, audio_rates, OptionUse::anywhere,
     [](Options& o, const Value& v) {
       // The number is the position in audio_rates, so the rate has to be read back from the text:
       // "22050" arrives as 2 and is stored as 22050.
       o.audio_rate = std::atoi(audio_rates[v.number]);
       return std::string();
     },
     "the output rate of the sound library: 5000 (default, the original's), 11000, 22050, 44100 or 48000 Hz; "
     "--audio-out writes at it"},
    {"--lang", "LANG", Arg::choice, 0, 0, lang_names, OptionUse::anywhere,
     [](Options& o, const Value& v) {
       o.lang = langs[v.number];
       return std::string();
     },
     "the language of the game's own texts (the story): ko (default, the original Korean) or en "
     "(English; use with a pack written by \"mkdata --lang en\")"},
    {"--config",
     "FILE",
     Arg::text,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value& v) {
       o.config = v.text;
       return std::string();
     },
     "read and write the settings file FILE instead of ~/.config/vshoot/vshoot.conf; the only way a "
     "headless or scripted run reads one"},
    {"--help",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value&) {
       // Only notes the request; parse_options looks at this field after each option and builds
       // the text there.
       o.answer = Options::Answer::help;
       return std::string();
     },
     "show this help and exit (also -h)"},
    {"--version",
     nullptr,
     Arg::none,
     0,
     0,
     {},
     OptionUse::command_line,
     [](Options& o, const Value&) {
       o.answer = Options::Answer::version;
       return std::string();
     },
     "show the version and exit"},
};

// Columns of a help line. Option descriptions start after HELP_INDENT columns and so have 79 - 22
// = 57 for themselves.
constexpr int HELP_WIDTH = 79;
constexpr int HELP_INDENT = 22;

// A whole number of decimal digits only, no sign or space.
bool parse_number(std::string_view s, long& out) {
  // Nine digits at most keep the sum below within a 32-bit long. The limit counts digits, not
  // size, so "0000000001" is refused as well.
  if (s.empty() || s.size() > 9) return false;
  out = 0;
  for (const char c : s) {
    // On a bad character `out` is left with the digits read so far, 12 for "12x", so callers may
    // use it only after a true result.
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// "sharp, integer or stretch"
std::string choice_list(std::span<const char* const> names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
  return list;
}

// The value checked against its kind: "" with `v` filled, or what is wrong.
std::string check_value(const OptionDoc& d, std::string_view text, Value& v) {
  // The parentheses matter: this is one quote character, while braces would make a string of two
  // characters from the 1 and the quote.
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  // Still a view of the caller's text, which therefore has to live until the setter has run.
  v.text = text;
  switch (d.kind) {
    // Only the exact words count: "yes" stores 1, "no" stores 0, and "Yes" or "1" is an error.
    case Arg::none: v.number = text == "yes"; return text == "yes" || text == "no" ? "" : quoted + " is not yes or no";
    case Arg::text: return text.empty() ? "the name is empty" : "";
    case Arg::number:
      // The range is looked at only after a successful parse. For --scale, "8" passes, while "9"
      // and "two" both end at the message with 1 to 8.
      if (parse_number(text, v.number) && v.number >= d.min && v.number <= d.max) return {};
      if (d.max == NO_MAX) return quoted + " is not a whole number of " + std::to_string(d.min) + " or more";
      return quoted + " is not a whole number from " + std::to_string(d.min) + " to " + std::to_string(d.max);
    case Arg::choice:
      for (size_t i = 0; i < d.choices.size(); ++i)
        if (text == d.choices[i]) {
          // The index is what the setters use to pick from their own arrays.
          v.number = static_cast<long>(i);
          return {};
        }
      return quoted + " is not " + choice_list(d.choices);
    // Checks the form only and leaves number at 0; add_shot splits the text again. "0:a.png" fails
    // on the frame number and "5:" on the empty file name, since colon + 1 equals the length.
    case Arg::shot: {
      const size_t colon = text.find(':');
      long frame = 0;
      if (colon != std::string_view::npos && parse_number(text.substr(0, colon), frame) && frame >= 1 &&
          colon + 1 < text.size())
        return {};
      return quoted + " is not N:FILE with a frame number N of 1 or more";
    }
  }
  return {};
}

// `-h` and `--help`, `--scale` and `--scale=2`: the entry and the value
// written with it (nullopt when none was).
const OptionDoc* find_option(std::string_view arg, std::optional<std::string_view>& inline_value) {
  // Rewritten before the dash test, which would otherwise turn the short form away.
  if (arg == "-h") arg = "--help";
  if (arg.substr(0, 2) != "--") return nullptr;
  // The first equals sign divides, so "--data=a=b" has the value "a=b". "--data=" gives an empty
  // value, which differs from none: the next argument is not taken, and check_value rejects the
  // empty name.
  if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
    inline_value = arg.substr(eq + 1);
    arg = arg.substr(0, eq);
  }
  return find_option_named(arg.substr(2));
}

// `text` broken into lines of at most `width` columns, each after `indent`
// spaces except the first (which continues what is already on the line).
std::string wrap(const std::string& text, size_t indent, size_t width) {
  std::string out, line;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string::npos) j = text.size();
    const std::string word = text.substr(i, j - i);
    // The 1 is the space before the word. Because an empty line is never broken, a word longer
    // than `width` gets a line to itself and sticks out instead of looping or being cut.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    i = j + 1;
  }
  // The last line is still in `line` here. The result ends in a newline even for an empty text.
  return out + line + "\n";
}

}  // namespace

// A const pointer at namespace scope would be private to this source file; the extern declaration
// in the header is what lets others link to it.
const char* const controls_text =
    "controls:\n"
    "  arrow keys          move the ship; choose in the menus\n"
    "  Ctrl                fire\n"
    "  A                   special weapon (the key in the A position on any layout)\n"
    "  Enter               choose a menu line\n"
    "  Space               leave the logo and the story; back to the menu after\n"
    "                      the game is over\n"
    "  Esc                 back to the menu; in the logo or the story: quit\n"
    "  Alt+Enter, F11      full screen on or off\n"
    "  F12                 save a screenshot\n"
    "  game controller     stick or d-pad moves, A fires, A and B together launch\n"
    "                      the special weapon; outside play the d-pad chooses, A\n"
    "                      and Start are Enter, B is Esc; Back is Esc everywhere\n"
    "                      (it leaves a game)\n";

std::string data_text(const std::string& generator) {
#if defined(_WIN32)  // the game's zip holds the pack, and no generator
  (void)generator;
  return wrap(
             "The game reads eighteen data files; it finds the free pack in the folder \"data\" beside "
             "vshoot.exe by itself. A folder of the original game's files works the same way (--data "
             "FOLDER), or copy them into %APPDATA%\\vshoot.",
             2, HELP_WIDTH - 2)
      .insert(0, 2, ' ');
#else
  // An empty generator stands for the build tree, whose text is already broken and indented by
  // hand.
  if (generator.empty())
    return "  The game reads eighteen data files. Write the free data pack with\n"
           "  \"build/mkdata DIR\" and start \"vshoot --data DIR\", or run scripts/play.sh\n"
           "  (build/vshoot also finds the build/datapack it makes). A directory of the\n"
           "  original game's files works the same way.\n";
  // wrap does not indent its first line, so two spaces are inserted in front afterwards. The width
  // is reduced by the same two, which keeps full lines within 79 columns.
  return wrap(
             "The game reads eighteen data files; it finds the free pack installed with it by itself. "
             "Write another copy with \"" +
                 generator +
                 " DIR\" and start \"vshoot --data DIR\". A directory "
                 "of the original game's files works the same way, or copy them into ~/.local/share/vshoot.",
             2, HELP_WIDTH - 2)
      .insert(0, 2, ' ');
#endif
}

// The span refers to the constant table itself, so it and pointers to its entries stay valid for
// the whole run.
std::span<const OptionDoc> option_table() { return option_docs; }

bool scripted_run(const Options& o) {
  // --headless and --config do not count here. Testing frames against 0 works because --frames
  // cannot store less than 1.
  return !o.replay.empty() || !o.trace.empty() || !o.record.empty() || !o.audio_out.empty() || !o.shots.empty() ||
         o.frames > 0;
}

const OptionDoc* find_option_named(std::string_view bare_name) {
  for (const OptionDoc& d : option_docs)
    if (bare_name == std::string_view(d.name).substr(2)) return &d;
  return nullptr;
}

std::string set_option(const OptionDoc& doc, std::string_view value, Options& o, std::string_view shown) {
  Value v;
  // The setter runs only on a value that passed, so a malformed one changes nothing in `o`.
  std::string error = check_value(doc, value, v);
  if (error.empty()) error = (doc.set ? doc.set : no_error)(o, v);
  // Puts the caller's spelling in front, as in: --scale: "9" is not a whole number from 1 to 8.
  return error.empty() ? error : std::string(shown) + ": " + error;
}

std::string usage_text() {
  std::string u = "usage: vshoot [options]\n\noptions:\n";
  for (const OptionDoc& d : option_docs) {
    std::string left = std::string("  ") + d.name + (d.arg ? std::string(" ") + d.arg : "");
    // The left part is padded to 21 columns and a space follows, so the help starts after 22. "
    // --geometry GEOMETRY" is exactly 21 long and still fits; anything longer puts its help on a
    // new line, indented to the same column.
    if (left.size() + 1 > HELP_INDENT) left += "\n" + std::string(HELP_INDENT - 1, ' ');
    else left.resize(HELP_INDENT - 1, ' ');
    u += left + " " + wrap(d.help, HELP_INDENT, HELP_WIDTH - HELP_INDENT);
  }
  return u;
}

// Options take effect in order, so a repeated one overrides the earlier value, except --shot,
// which collects. After exit_usage `o` keeps whatever was stored before the error. `o.generator`
// has to be set before the call, since the help text uses it.
Parse parse_options(int argc, const char* const* argv, Options& o, std::string& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    std::optional<std::string_view> value;
    const OptionDoc* doc = find_option(a, value);
    if (doc == nullptr) {
      out = "unknown option: " + std::string(a);
      return Parse::exit_usage;
    }
    // On the command line a flag stands alone: even "--fullscreen=yes" is refused, although
    // set_option itself would accept the word.
    if (doc->kind == Arg::none && value) {
      out = std::string(doc->name) + " takes no value";
      return Parse::exit_usage;
    }
    if (doc->kind != Arg::none && !value) {
      if (i + 1 >= argc) {
        out = std::string(doc->name) + " needs an argument (" + doc->arg + ")";
        return Parse::exit_usage;
      }
      // Takes the next argument whatever it looks like, so "--record --headless" records to a file
      // named "--headless". The increment keeps the loop from reading it again as an option.
      value = argv[++i];
    }
    // A flag has no value at this point, and "yes" is the word check_value turns into 1.
    if (const std::string error = set_option(*doc, value.value_or("yes"), o, doc->name); !error.empty()) {
      out = error;
      return Parse::exit_usage;
    }
    // Tested after every option, so the rest of the line is not read: "--help --bogus" prints the
    // help, while "--bogus --help" stops at the unknown option.
    if (o.answer == Options::Answer::help) {
      out = usage_text() + "\n" + controls_text + "\ndata:\n" + data_text(o.generator);
      return Parse::exit_ok;
    }
    if (o.answer == Options::Answer::version) {
      out = std::string("vshoot ") + VSHOOT_VERSION + "\n";
      return Parse::exit_ok;
    }
  }
  return Parse::run;
}

// Meant for the two exit results only, as Parse::run would be reported as an error too. The text
// of exit_ok is printed as it is and must bring its own final newline; an error line gets one
// here.
int answer_command_line(Parse p, const std::string& text, bool point_to_help) {
  if (p == Parse::exit_ok) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "vshoot: %s\n%s", text.c_str(),
               point_to_help ? "vshoot: see \"vshoot --help\" for the options\n" : "");
  return 2;
}

}  // namespace vs
