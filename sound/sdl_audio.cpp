// The SDL2 output. SDL's callback thread mixes; when a recording is wanted
// the callback copies what it mixed into a lock-free FIFO, which the game
// thread empties into the file once per frame, so the audio thread never
// waits on the disk.
#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "sound/audio_output.h"
#include "sound/spsc_ring.h"
#include "sound/wav_writer.h"

namespace vs {

int sdl_buffer_frames(int rate) {
  int n = 32;
  while (n * 100 < rate) n *= 2;
  return n;
}

namespace {

// Three seconds at the highest rate: the game thread may stall that long
// (a slow disk) before the recording drops audio.
using RecordFifo = SpscRing<int16_t, (1u << 18)>;

class SdlOutput final : public AudioOutput {
public:
  explicit SdlOutput(WavWriter* record) : record_(record) {
    if (record_) {
      fifo_ = std::make_unique<RecordFifo>();
      drain_.resize(4096);
    }
  }
  ~SdlOutput() override { close(); }

  bool open(int rate, AudioSource& source) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    source_ = &source;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(sdl_buffer_frames(rate));
    want.callback = &SdlOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from our rate to the device's.
    dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      source_ = nullptr;
      return false;
    }
    frames_ = have.samples;
    SDL_PauseAudioDevice(dev_, 0);
    return true;
  }

  void close() override {
    if (dev_ == 0) return;
    SDL_CloseAudioDevice(dev_);
    dev_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    end_frame();  // what was mixed last still goes to the recording
    source_ = nullptr;
  }

  void pause(bool held) override {
    if (dev_) SDL_PauseAudioDevice(dev_, held ? 1 : 0);
  }

  void lock() override {
    if (dev_) SDL_LockAudioDevice(dev_);
  }
  void unlock() override {
    if (dev_) SDL_UnlockAudioDevice(dev_);
  }

  void end_frame() override {
    if (!fifo_) return;
    size_t n;
    while ((n = fifo_->pop_n(drain_.data(), drain_.size())) > 0) record_->write(drain_.data(), static_cast<int>(n / 2));
  }
  int buffer_frames() const override { return frames_; }

private:
  static void callback(void* self, Uint8* stream, int len) {
    auto* me = static_cast<SdlOutput*>(self);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = len / 4;
    me->source_->render(out, frames);
    // Whole buffers or nothing, so that left and right never swap places.
    const size_t items = static_cast<size_t>(frames) * 2;
    if (me->fifo_ && me->fifo_->free_space() >= items) me->fifo_->push_n(out, items);
  }

  WavWriter* record_;
  std::unique_ptr<RecordFifo> fifo_;
  std::vector<int16_t> drain_;
  AudioSource* source_ = nullptr;
  SDL_AudioDeviceID dev_ = 0;
  int frames_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> make_device_output(WavWriter* record) { return std::make_unique<SdlOutput>(record); }

}  // namespace vs
