// The browser's output: Web Audio. The page's audio runs on its own thread
// (an AudioWorklet) or on a callback of the page's thread (the
// ScriptProcessor fallback), neither of which may call into the game, so the
// game thread mixes a frame's share of samples at the end of every frame,
// as the headless output does, and hands them to the page, which plays them
// at the library's rate (platform/web/page.js).
#include <emscripten.h>

#include <vector>

#include "sound/audio_output.h"
#include "sound/wav_writer.h"

// The page's side (platform/web/page.js); EM_JS functions live at file scope.
// clang-format off
EM_JS(void, page_audio_open, (int rate), { Module.page.audioOpen(rate); });
EM_JS(void, page_audio_close, (), { Module.page.audioClose(); });
// frames interleaved stereo 16-bit samples.
EM_JS(void, page_audio_play, (const int16_t* stereo, int frames), {
  Module.page.audioPlay(HEAP16.subarray(stereo >> 1, (stereo >> 1) + frames * 2));
});
// clang-format on


namespace vs {
namespace {

class WebOutput final : public AudioOutput {
public:
  explicit WebOutput(WavWriter* record) : record_(record) {}
  ~WebOutput() override { close(); }

  bool open(int rate, AudioSource& source) override {
    rate_ = rate;
    source_ = &source;
    frame_ = 0;
    buffer_.assign(static_cast<size_t>(2 * (rate / 60 + 1)), 0);
    page_audio_open(rate);
    return true;
  }
  void close() override {
    if (!source_) return;
    source_ = nullptr;
    page_audio_close();
  }
  void end_frame() override {
    if (!source_) return;
    const int n = frame_share(++frame_, rate_);
    source_->render(buffer_.data(), n);
    if (record_) record_->write(buffer_.data(), n);
    page_audio_play(buffer_.data(), n);
  }
  int buffer_frames() const override { return rate_ / 60 + 1; }

private:
  WavWriter* record_;
  AudioSource* source_ = nullptr;
  int rate_ = 0;
  long long frame_ = 0;
  std::vector<int16_t> buffer_;
};

}  // namespace

std::unique_ptr<AudioOutput> make_device_output(WavWriter* record) { return std::make_unique<WebOutput>(record); }

}  // namespace vs
