// Where mixed sound goes: the machine's sound device (an SDL2 audio device
// whose callback pulls from the mixer on the desktop; Web Audio, fed a
// frame's share of samples on the game thread, in the browser), or the
// headless output that pulls a frame's share of samples on the game thread. Either hands what was mixed to an optional WAV
// recording (the recording is written on the game thread only).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace vs {

class WavWriter;

// What an output pulls from: interleaved 16-bit stereo frames.
class AudioSource {
public:
  virtual ~AudioSource() = default;
  virtual void render(int16_t* stereo, int frames) = 0;
};

class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  // Starts pulling at `rate` Hz. False when no output could be opened.
  virtual bool open(int rate, AudioSource& source) = 0;
  virtual void close() = 0;
  // Holds the output's thread off the source (rare structural changes).
  virtual void lock() {}
  virtual void unlock() {}
  // Stops pulling while the game is held (its window away), and goes on.
  virtual void pause(bool held) { (void)held; }
  // Once per displayed frame, on the game thread.
  virtual void end_frame() = 0;
  // Frames per buffer the output pulls at once.
  virtual int buffer_frames() const = 0;
};

// `record` may be null; it must outlive the output. Each build links one
// device output: sdl_audio.cpp or web_audio.cpp.
std::unique_ptr<AudioOutput> make_device_output(WavWriter* record);
std::unique_ptr<AudioOutput> make_headless_output(WavWriter* record);

// How much sound the desktop's sound server holds ahead of the speakers.
// SDL's PulseAudio backend asks the server to hold one callback buffer
// (12.8 ms at 5000 Hz), which a busy machine fails to keep filled: the sound
// drops out. libpulse reads PULSE_LATENCY_MSEC when SDL creates its stream
// and then asks the server to hold that much instead, while SDL's callback,
// and so the wait for a cue to be mixed, stays one buffer. PipeWire's
// PulseAudio layer and ALSA's PulseAudio plugin go through libpulse too.
// SDL 2.26's other backends have no such setting: ALSA and OSS keep two
// periods of one buffer, and PipeWire's own backend (used only when
// SDL_AUDIODRIVER=pipewire) takes the buffer as its graph quantum.
constexpr int DEFAULT_SERVER_LATENCY_MS = 50;
// Sets the hint for the next SDL audio device: `ms` when given (0 sets
// none); when not, the default, unless the environment already holds the
// user's own PULSE_LATENCY_MSEC.
void hint_server_latency(std::optional<int> ms);

// Frames per SDL buffer at `rate`: the power of two nearest 10 ms, so that a
// cue waits at most one buffer to be mixed and one more to be heard.
int sdl_buffer_frames(int rate);

// Stereo frames mixed for displayed frame n (1, 2, ...) by an output paced by
// the frame count: rate / 60 with the remainder carried (83, 83, 84, ... at
// 5000 Hz), so that effects and the song end on the same frame in every run.
constexpr int frame_share(long long n, int rate) { return static_cast<int>(n * rate / 60 - (n - 1) * rate / 60); }

}  // namespace vs
