// The game's side of sound: start-up and shut-down of the library, the
// sound cues and the music.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

#include "platform/files.h"
#include "sound/sound.h"

namespace vs {
namespace {

// The effect slots and their files; slot n is sound cue n.
constexpr const char* EFFECT_FILES[6] = {
    "test1.wav",   // 0
    "test3.wav",   // 1
    "test4.wav",   // 2
    "th2.wav",     // 3
    "l1.wav",      // 4
    "thunder.wav"  // 5
};
constexpr const char* MUSIC_FILE = "deatmetl.mod";
constexpr int EFFECT_RATE = 11000;  // every effect file is taken to be recorded at this rate

std::string data_path(const SoundConfig& cfg, const char* name) { return data_file_path(cfg.datadir, name); }

// Where the conversion lines go: the terminal the game was started from,
// which a redirection of standard output does not take away, as on the
// text screen of old. Without a terminal, and in headless runs (no screen
// of their own), standard output stands in for it, unless an output file of
// the run goes there: then the standard error stream, so that no line ever
// lands inside a trace or a WAV stream.
class Console {
public:
  Console(const SoundConfig& cfg, bool stdout_taken) : fallback_(stdout_taken ? stderr : stdout) {
    if (!cfg.headless && !cfg.terminal.empty()) terminal_ = std::fopen(cfg.terminal.c_str(), "w");
  }
  ~Console() {
    if (terminal_) std::fclose(terminal_);
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  std::FILE* stream() const { return terminal_ ? terminal_ : fallback_; }

private:
  std::FILE* terminal_ = nullptr;
  std::FILE* fallback_;
};

// A start-up failure's message, on the standard error stream and kept for
// the shell (which adds its hint and may show it in a message box).
void report(Sound& s, const char* file, const char* format, ...) __attribute__((format(printf, 3, 4)));
void report(Sound& s, const char* file, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fputs(text, stderr);
  s.start_error = text;
  s.start_file = file;
}

// Check and convert each loaded effect, in slot order.
bool convert_effects(Sound& s, std::FILE* console) {
  SbLibrary& sb = s.sb;
  for (int a = 0; a < 6; ++a) {
    const auto slot = static_cast<size_t>(a);
    if (!s.sample[slot]) {
      report(s, EFFECT_FILES[slot], "Error on sample %d: %s\n\n", a, sb.sb_digi_error);
      return false;
    }
    if (sb.sb_sample_frequency == EFFECT_RATE) {
      s.smpl[slot] = s.sample[slot];
      continue;
    }
    std::fprintf(console, "Converting sample %d\n", a);
    std::fflush(console);
    s.smpl[slot] = sb_convert_frequency(sb, s.sample[slot], EFFECT_RATE, sb.sb_sample_frequency);
    if (!s.smpl[slot]) {
      report(s, EFFECT_FILES[slot], "Error converting sample %d: %s", a, sb.sb_digi_error);
      return false;
    }
    sb_free_sample(sb, s.sample[slot]);
    s.sample[slot] = nullptr;
  }
  return true;
}

}  // namespace

bool sound_startup(Sound& s, const SoundConfig& cfg) {
  SbLibrary& sb = s.sb;
  sb.make_output = cfg.output;
  sb.sb_lowest_rate = cfg.audio_rate;
  if (!cfg.audio_out.empty()) {
    std::string why;
    if (!sb_record_to(sb, cfg.audio_out, &why)) {
      std::fprintf(stderr, "vshoot: %s\n", why.c_str());
      return false;
    }
  }
  if (sb_install_driver(sb, s.wantedRate) != SB_SUCCESS) {
    report(s, "", "Driver error: %s", sb.sb_driver_error);
    sb_record_discard(sb);
    return false;
  }
  // All six loads run before any is checked, so sb_digi_error tells of
  // the last failed load, whichever slot is reported.
  for (size_t a = 0; a < 6; ++a) s.sample[a] = sb_load_sample(sb, data_path(cfg, EFFECT_FILES[a]), SB_FORMAT_WAV);
  const Console console(cfg, cfg.stdout_taken || sb_record_shares(sb, STDOUT_FILENO));
  if (!convert_effects(s, console.stream())) {
    sb_record_discard(sb);
    sb_uninstall_driver(sb);
    return false;
  }
  s.mod = sb_load_mod_file(sb, data_path(cfg, MUSIC_FILE));
  if (!s.mod) {
    report(s, MUSIC_FILE, "MOD Error: %s\n\n", sb.sb_mod_error);
    sb_record_discard(sb);
    sb_uninstall_driver(sb);
    return false;
  }
  return true;
}

void sound_shutdown(Sound& s) {
  sb_uninstall_driver(s.sb);  // all output stops before anything is freed
  for (sb_sample*& p : s.smpl) {
    if (p) sb_free_sample(s.sb, p);
    p = nullptr;
  }
  s.sample.fill(nullptr);  // loaded records were freed at start-up or are smpl itself
  if (s.mod) sb_free_mod_file(s.sb, s.mod);
  s.mod = nullptr;
}

void sound_end_frame(Sound& s) { sb_end_frame(s.sb); }

void mixingDemo(Sound& s, int num) {
  if (s.effectflag == 0) return;
  if (num < 0 || num >= static_cast<int>(s.smpl.size()) || !s.smpl[static_cast<size_t>(num)]) return;
  sb_sample* e = s.smpl[static_cast<size_t>(num)];
  e->left_volume = s.leftvolum;
  e->right_volume = s.rightvolum;
  sb_mix_sample(s.sb, e);
  sb_queue_sample(s.sb, e);  // refused when 16 wait: the cue then sounds once
  if (s.cuecount < static_cast<int>(s.cues.size()))
    s.cues[static_cast<size_t>(s.cuecount++)] = static_cast<uint8_t>(num);
}

void set_music(Sound& s, bool on) {
  if (!on) s.sb.sb_mod_active = 0;  // the library's own way to stop the module
  else if (s.sb.sb_mod_active == 0) sb_mod_play(s.sb, s.mod);
}

}  // namespace vs
