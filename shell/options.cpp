#include "shell/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vs {

namespace {

enum class Arg { none, text, count, shot };

constexpr int MAX_SCALE = 8;  // the largest window the display opens: 5120x3840

struct OptionDoc {
  const char* name;
  const char* arg;  // shown in the usage; nullptr for a flag
  Arg kind;
  const char* help;
};

// Every option, documented where it is parsed; --help prints this table.
constexpr OptionDoc option_docs[] = {
    {"--data", "DIR", Arg::text, "read the data files from DIR instead of the current directory"},
    {"--headless", nullptr, Arg::none,
     "no window, no audio device, no joystick; frames run as fast as they can on a clock of exactly 60 "
     "frames per second"},
    {"--frames", "N", Arg::count, "end after frame N with the normal shut-down"},
    {"--replay", "FILE", Arg::text, "feed keyboard-controller bytes from FILE (lines: FRAME BYTE...)"},
    {"--record", "FILE", Arg::text, "write every keyboard byte the game receives to FILE as a replay"},
    {"--trace", "FILE", Arg::text, "write one JSON line of game state per frame to FILE"},
    {"--audio-out", "FILE", Arg::text, "write everything the sound library mixed to FILE (16-bit stereo WAV)"},
    {"--shot", "N:FILE", Arg::shot, "write the picture presented in frame N to FILE as PNG (repeatable)"},
    {"--scale", "N", Arg::count, "window size as a multiple of 640x480, 1 to 8 (windowed runs)"},
    {"--fullscreen", nullptr, Arg::none, "full screen (windowed runs)"},
    {"--help", nullptr, Arg::none, "show this help and exit"},
    {"--version", nullptr, Arg::none, "show the version and exit"},
};

bool parse_count(const char* s, long& out) {
  if (s == nullptr || *s == '\0') return false;
  for (const char* p = s; *p; ++p)
    if (*p < '0' || *p > '9') return false;
  errno = 0;
  out = std::strtol(s, nullptr, 10);
  return errno == 0 && out >= 1;
}

}  // namespace

std::string usage_text() {
  std::string u = "usage: vshoot [options]\n\noptions:\n";
  for (const OptionDoc& d : option_docs) {
    std::string left = std::string("  ") + d.name + (d.arg ? std::string(" ") + d.arg : "");
    if (left.size() < 20) left.resize(20, ' ');
    u += left + " " + d.help + "\n";
  }
  return u;
}

Parse parse_options(int argc, const char* const* argv, Options& o, std::string& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const OptionDoc* doc = nullptr;
    for (const OptionDoc& d : option_docs)
      if (a == d.name) doc = &d;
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
    if (a == "--help") {
      out = usage_text();
      return Parse::exit_ok;
    }
    if (a == "--version") {
      out = std::string("vshoot ") + VSHOOT_VERSION + "\n";
      return Parse::exit_ok;
    }
    if (a == "--data") o.data = value;
    if (a == "--headless") o.headless = true;
    if (a == "--frames") o.frames = n;
    if (a == "--replay") o.replay = value;
    if (a == "--record") o.record = value;
    if (a == "--trace") o.trace = value;
    if (a == "--audio-out") o.audio_out = value;
    if (a == "--fullscreen") o.fullscreen = true;
    if (a == "--scale") {
      if (n > MAX_SCALE) {
        out = "--scale: " + std::to_string(n) + " is more than " + std::to_string(MAX_SCALE);
        return Parse::exit_usage;
      }
      o.scale = static_cast<int>(n);
    }
    if (a == "--shot") {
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

}  // namespace vs
