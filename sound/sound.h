// The game's side of sound: the cues, the music, the sound settings, and
// the start-up and shut-down of the sound library.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "sound/sblib.h"

namespace vs {

struct SoundConfig {
  AudioOutputMaker output = nullptr;  // the output the library installs
  bool headless = false;              // no screen of its own: the conversion lines go to standard output
  std::string audio_out;              // when set, everything mixed goes to this WAV file
  std::string datadir;                // "" for the current directory
  // The text screen of windowed runs: the conversion lines go there when it
  // opens, else to standard output (always so in headless runs).
  std::string terminal = "/dev/tty";
  // Standard output is one of the run's output files (--trace /dev/stdout):
  // the conversion lines then go to the standard error stream instead.
  bool stdout_taken = false;
  // The rate the library reports (--audio-rate): the design's 5000 Hz, or a
  // better card's; at 11000 the effects play as recorded, unconverted.
  int audio_rate = SB_MIN_RATE;
};

struct Sound {
  int wantedRate = 60;  // the output rate asked of the library (it gives 5000 Hz)

  // After a failed start-up: what it told the standard error stream, and
  // the data file it could not use ("" when the sound output failed).
  std::string start_error;
  std::string start_file;

  // settings, for one run
  int effectflag = 1;
  int musicflag = 1;
  int leftvolum = 32;
  int rightvolum = 32;

  SbLibrary sb;                         // the sound library and its globals
  std::array<sb_sample*, 26> sample{};  // as loaded; only 0..5 used
  std::array<sb_sample*, 6> smpl{};     // playable, at the output rate
  sb_mod_file* mod = nullptr;

  // Cues that reached the library in the current frame (for the trace).
  std::array<uint8_t, 1024> cues{};
  int cuecount = 0;
};

// The sound part of start-up: install the driver, load and convert the six
// effects, load the module. Prints the progress lines and, on a failure,
// the message of the failure case; returns false then (exit status 1).
bool sound_startup(Sound& s, const SoundConfig& cfg);
// The sound part of shut-down: stop the output, then free the effects and
// the module.
void sound_shutdown(Sound& s);
// Once per frame, after the frame was presented: the headless output mixes
// the frame's share of samples here.
void sound_end_frame(Sound& s);

// Plays sound cue num (0..5): at once, and once more through the queue.
void mixingDemo(Sound& s, int num);
// The music, started and stopped by the game: on, it starts the song again
// whenever it has stopped (the original's modDemo, once per play frame);
// off, it stops it (the frame loop, on leaving play).
void set_music(Sound& s, bool on);

}  // namespace vs
