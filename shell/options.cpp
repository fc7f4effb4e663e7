#include "shell/options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "resources/datafiles.h"

namespace vs {

namespace {

using Arg = OptionArg;

constexpr int MAX_SCALE = 8;  // the largest window the display opens: 5120x3840
constexpr long MAX_AUDIO_LATENCY = 1000;  // ms; more is a stale sound, not a steadier one

// Every option, documented where it is parsed; --help and the manual page
// print this table.
constexpr OptionDoc option_docs[] = {
    {"--data", "DIR", Arg::text, "read the data files from DIR instead of the current directory"},
    {"--headless", nullptr, Arg::none,
     "no window, no audio device, no joystick; frames run as fast as they can on a clock of exactly 60 "
     "frames per second"},
    {"--frames", "N", Arg::count, "end after frame N with the normal shut-down"},
    {"--replay", "FILE", Arg::text, "feed keyboard bytes (and joystick readings) from FILE"},
    {"--record", "FILE", Arg::text, "write every keyboard byte and joystick change of the run to FILE as a replay"},
    {"--trace", "FILE", Arg::text, "write one JSON line of game state per frame to FILE"},
    {"--audio-out", "FILE", Arg::text, "write everything the sound library mixed to FILE (16-bit stereo WAV)"},
    {"--shot", "N:FILE", Arg::shot, "write the picture presented in frame N to FILE as PNG (repeatable)"},
    {"--scale", "N", Arg::count,
     "window size as a multiple of 640x480, 1 to 8 (default: the largest that fits the desktop)"},
    {"--fullscreen", nullptr, Arg::none, "start in full screen (Alt+Enter or F11 switch at any time)"},
    {"--scaling", "MODE", Arg::scaling,
     "sharp (default: whole multiples, then smoothed to the largest 4:3 area), integer (whole multiples "
     "only), stretch (the whole window)"},
    {"--vsync", nullptr, Arg::none, "present frames on the display's refresh"},
    {"--nosound", nullptr, Arg::none,
     "no audio device: the sound library runs on the silent output of headless runs, the rest unchanged"},
    {"--no-pause", nullptr, Arg::none, "keep running while the window has no focus"},
    {"--audio-latency", "MS", Arg::millis,
     "how much sound the desktop's sound server holds, 0 to 1000 ms (windowed runs; default 50; 0: no hint, "
     "the server holds one 12.8 ms buffer); more steadies the sound on a slow or busy machine, less answers "
     "sooner"},
    {"--lang", "LANG", Arg::lang,
     "the language of the game's own texts (the story): ko (default, the original Korean) or en "
     "(English; use with a pack written by \"mkdata --lang en\")"},
    {"--help", nullptr, Arg::none, "show this help and exit (also -h)"},
    {"--version", nullptr, Arg::none, "show the version and exit"},
};

constexpr int HELP_WIDTH = 79;
constexpr int HELP_INDENT = 22;

bool parse_count(const char* s, long& out) {
  if (s == nullptr || *s == '\0') return false;
  for (const char* p = s; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  errno = 0;
  out = std::strtol(s, nullptr, 10);
  return errno == 0 && out >= 1;
}

// A whole number of milliseconds from 0 to MAX_AUDIO_LATENCY.
bool parse_millis(const char* s, long& out) {
  if (s == nullptr || *s == '\0' || std::strlen(s) > 4) return false;
  for (const char* p = s; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  out = std::strtol(s, nullptr, 10);
  return out <= MAX_AUDIO_LATENCY;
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
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n" + std::string(indent, ' ');
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    i = j + 1;
  }
  return out + line + "\n";
}

const OptionDoc* find_option(const std::string& a) {
  const std::string name = a == "-h" ? "--help" : a;
  for (const OptionDoc& d : option_docs)
    if (name == d.name) return &d;
  return nullptr;
}

}  // namespace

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
    "                      and Start are Enter, B and Back are Esc\n"
    "\n"
    "data:\n"
    "  The game reads eighteen data files. Write the free data pack with\n"
    "  \"build/mkdata DIR\" and start \"vshoot --data DIR\", or run scripts/play.sh;\n"
    "  an installed game finds its pack by itself. A directory of the original\n"
    "  game's files works the same way.\n";

const OptionDoc* option_table(size_t& count) {
  count = std::size(option_docs);
  return option_docs;
}

std::string usage_text() {
  std::string u = "usage: vshoot [options]\n\noptions:\n";
  for (const OptionDoc& d : option_docs) {
    std::string left = std::string("  ") + d.name + (d.arg ? std::string(" ") + d.arg : "");
    if (left.size() + 1 > HELP_INDENT) left += "\n" + std::string(HELP_INDENT - 1, ' ');
    else left.resize(HELP_INDENT - 1, ' ');
    u += left + " " + wrap(d.help, HELP_INDENT, HELP_WIDTH - HELP_INDENT);
  }
  return u;
}

Parse parse_options(int argc, const char* const* argv, Options& o, std::string& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const OptionDoc* doc = find_option(a);
    if (doc == nullptr) {
      out = "unknown option: " + a;
      return Parse::exit_usage;
    }
    const char* value = nullptr;
    if (doc->kind != Arg::none) {
      if (i + 1 >= argc) {
        out = a + " needs an argument (" + doc->arg + ")";
        return Parse::exit_usage;
      }
      value = argv[++i];
    }
    if (doc->kind == Arg::text && *value == '\0') {
      out = a + ": the name is empty";
      return Parse::exit_usage;
    }
    long n = 0;
    if (doc->kind == Arg::count && !parse_count(value, n)) {
      out = a + ": \"" + value + "\" is not a whole number of 1 or more";
      return Parse::exit_usage;
    }
    if (doc->kind == Arg::millis && !parse_millis(value, n)) {
      out = a + ": \"" + value + "\" is not a whole number of milliseconds from 0 to " +
            std::to_string(MAX_AUDIO_LATENCY);
      return Parse::exit_usage;
    }
    const std::string name = doc->name;
    if (name == "--help") {
      out = usage_text() + "\n" + controls_text;
      return Parse::exit_ok;
    }
    if (name == "--version") {
      out = std::string("vshoot ") + VSHOOT_VERSION + "\n";
      return Parse::exit_ok;
    }
    if (name == "--data") {
      struct stat st {};
      if (::stat(value, &st) != 0 || !S_ISDIR(st.st_mode)) {
        out = std::string("--data: \"") + value + "\" is not a directory";
        return Parse::exit_usage;
      }
      o.data = value;
    }
    if (name == "--headless") o.headless = true;
    if (name == "--frames") o.frames = n;
    if (name == "--replay") o.replay = value;
    if (name == "--record") o.record = value;
    if (name == "--trace") o.trace = value;
    if (name == "--audio-out") o.audio_out = value;
    if (name == "--fullscreen") o.fullscreen = true;
    if (name == "--vsync") o.vsync = true;
    if (name == "--nosound") o.nosound = true;
    if (name == "--no-pause") o.no_pause = true;
    if (name == "--audio-latency") o.audio_latency = static_cast<int>(n);
    if (name == "--scaling") {
      const std::string m = value;
      if (m == "sharp") o.scaling = Scaling::sharp;
      else if (m == "integer") o.scaling = Scaling::integer;
      else if (m == "stretch") o.scaling = Scaling::stretch;
      else {
        out = "--scaling: \"" + m + "\" is not sharp, integer or stretch";
        return Parse::exit_usage;
      }
    }
    if (name == "--lang") {
      const std::string l = value;
      if (l == "ko") o.lang = Lang::ko;
      else if (l == "en") o.lang = Lang::en;
      else {
        out = "--lang: \"" + l + "\" is not ko or en";
        return Parse::exit_usage;
      }
    }
    if (name == "--scale") {
      if (n > MAX_SCALE) {
        out = "--scale: " + std::to_string(n) + " is more than " + std::to_string(MAX_SCALE);
        return Parse::exit_usage;
      }
      o.scale = static_cast<int>(n);
    }
    if (name == "--shot") {
      const char* colon = std::strchr(value, ':');
      ShotRequest s;
      const std::string num = colon ? std::string(value, colon) : std::string();
      if (colon == nullptr || !parse_count(num.c_str(), s.frame) || colon[1] == '\0') {
        out = std::string("--shot: \"") + value + "\" is not N:FILE with a frame number N of 1 or more";
        return Parse::exit_usage;
      }
      s.file = colon + 1;
      o.shots.push_back(s);
    }
  }
  return Parse::run;
}

int answer_command_line(Parse p, const std::string& text, bool with_usage) {
  if (p == Parse::exit_ok) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::fprintf(stderr, "vshoot: %s\n%s", text.c_str(), with_usage ? usage_text().c_str() : "");
  return 2;
}

}  // namespace vs
