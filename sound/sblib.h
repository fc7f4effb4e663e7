// Our sound library: the operations, records, status values and message
// texts the game expects of a Sound Blaster library, over a modern audio
// output (SDL2, or the silent headless output paced by the frame count).
//
// The library's globals live in one SbLibrary object instead of globals;
// every operation takes it first. Threads: the game calls everything from
// its one thread; the output's thread (SDL's callback) mixes. The values
// both sides touch are atomics, so the game reads and writes them as plain
// ints.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace vs {

enum sb_status {
  SB_SUCCESS = 0,
  SB_FAILURE = 1,
  SB_BAD_BLASTER = 2,  // incomplete configuration
  SB_BAD_ADDRESS = 3,
  SB_BAD_IRQ = 4,
  SB_BAD_DMA = 5,
  SB_BAD_FILE = 6,
  SB_BUSY = 7,
  SB_BAD_POINTER = 8,
};

// sb_load_sample formats.
constexpr int SB_FORMAT_RAW = 0;
constexpr int SB_FORMAT_WAV = 1;
constexpr int SB_FORMAT_VOC = 2;

// Effects play at 0..63 per channel, 32 being the effect's own level.
constexpr int SB_MAX_VOLUME = 63;
constexpr int SB_VOICES = 16;
constexpr int SB_QUEUE_LENGTH = 16;
// Output rates: the request is raised to the minimum and capped at the
// maximum of the card we stand in for (a DSP 4.xx card: 45454 Hz).
constexpr int SB_MIN_RATE = 5000;
constexpr int SB_MAX_RATE = 45454;

// One effect: unsigned 8-bit mono samples at the output rate (after
// conversion). The volumes are atomics because the game rewrites them while
// earlier copies of the effect are still sounding; new volumes apply to
// every copy at once.
struct sb_sample {
  unsigned char* data = nullptr;  // points into `bytes`
  int length = 0;                 // bytes
  int stereo = 0;                 // always 0: loaders mix down to mono
  int bits = 8;
  std::atomic<int> left_volume{32};
  std::atomic<int> right_volume{32};
  void (*callback)() = nullptr;  // run on the audio thread when a copy ends

  std::vector<unsigned char> bytes;
};

// A loaded module; its inside belongs to the module player.
struct sb_mod_file;

struct SbState;  // the mixer, the output and what the library owns

class AudioOutput;
class WavWriter;

// Makes the output an installation opens (audio_output.h: the SDL device, or
// the headless output that mixes a frame's share in sb_end_frame), handing
// what it mixes to `record` when that is not null.
using AudioOutputMaker = std::unique_ptr<AudioOutput> (*)(WavWriter* record);

struct SbLibrary {
  SbLibrary();
  ~SbLibrary();
  SbLibrary(const SbLibrary&) = delete;
  SbLibrary& operator=(const SbLibrary&) = delete;

  // Where the output goes, chosen by the program; set before
  // sb_install_driver, which fails without one.
  AudioOutputMaker make_output = nullptr;

  // The slowest rate of the card we stand in for: a request below it runs
  // at it. SB_MIN_RATE is the design's card; a player's --audio-rate stands
  // in for a card that plays no slower (then also the cap, if above it).
  int sb_lowest_rate = SB_MIN_RATE;
  int sb_sample_frequency = 0;        // the output rate in use, Hz
  char sb_driver_error[80] = {};      // reason of a failed installation
  char sb_digi_error[64] = {};        // reason of the last failed effect load or conversion
  char sb_mod_error[64] = {};         // reason of a failed module load
  std::atomic<int> sb_mod_active{0};  // non-zero while the module plays; clear to stop
  std::atomic<int> sb_mod_volume{7};  // music divided by 2 to this power

  std::unique_ptr<SbState> state;
};

sb_status sb_install_driver(SbLibrary& lib, int wanted_rate);
void sb_uninstall_driver(SbLibrary& lib);

// A new effect with both volumes 32 and no callback, or nullptr with
// sb_digi_error set. The library owns it until sb_free_sample.
sb_sample* sb_load_sample(SbLibrary& lib, const std::string& file, int format);
// Like sb_load_sample, from bytes already in memory.
sb_sample* sb_load_sample_memory(SbLibrary& lib, const unsigned char* bytes, size_t size, int format);
// A new effect resampled from `from_rate` to `to_rate` with the volumes and
// callback of `s`, which stays unchanged; or nullptr with sb_digi_error set.
sb_sample* sb_convert_frequency(SbLibrary& lib, sb_sample* s, int from_rate, int to_rate);
sb_status sb_free_sample(SbLibrary& lib, sb_sample* s);

sb_mod_file* sb_load_mod_file(SbLibrary& lib, const std::string& file);
sb_mod_file* sb_load_mod_memory(SbLibrary& lib, const unsigned char* bytes, size_t size);
sb_status sb_free_mod_file(SbLibrary& lib, sb_mod_file* mod);
// Start `mod` from its first order position, first row, speed 6.
sb_status sb_mod_play(SbLibrary& lib, sb_mod_file* mod);

// Start the effect at once; with 16 sounding, the earliest started is cut.
sb_status sb_mix_sample(SbLibrary& lib, sb_sample* s);
// Append to the 16-entry play queue (SB_BUSY when full); an idle queue
// starts it at once, and each head that finishes starts the next.
sb_status sb_queue_sample(SbLibrary& lib, sb_sample* s);

// Once per displayed frame: the headless output mixes exactly rate/60
// samples (the remainder carried); every output hands what it mixed to the
// --audio-out file here.
void sb_end_frame(SbLibrary& lib);

// Records everything mixed from the next installation on as a 16-bit
// stereo WAV at the output rate. False, with the reason, when the file
// cannot be written.
bool sb_record_to(SbLibrary& lib, const std::string& path, std::string* why);
// "PATH: cannot write: reason" once the recording has failed (the file is
// then removed when the driver is uninstalled), or a WAV file's 4 GiB
// limit was reached (the file is kept, whole), else empty.
std::string sb_record_error(SbLibrary& lib);
// The recording's failure is a stream's reader that a stop signal found
// taking nothing (OutputFile::interrupted).
bool sb_record_interrupted(SbLibrary& lib);
// The recording of a run that never started: closed and removed.
void sb_record_discard(SbLibrary& lib);
// The run has started: a recording written in place begins (see OutputFile).
void sb_record_start(SbLibrary& lib);
// The recording goes to the same file or pipe as descriptor fd.
bool sb_record_shares(SbLibrary& lib, int fd);

// Snapshots of the mixer for the game thread and the tests.
int sb_queue_length(const SbLibrary& lib);
const sb_sample* sb_queue_head(const SbLibrary& lib);
int sb_voices_sounding(const SbLibrary& lib);
int sb_mod_position(const SbLibrary& lib);  // order position of the music
int sb_mod_row(const SbLibrary& lib);
int sb_output_buffer_frames(const SbLibrary& lib);  // 0 when not installed
// The output falls silent while the game is held, and plays on after.
void sb_pause_output(SbLibrary& lib, bool held);

}  // namespace vs
