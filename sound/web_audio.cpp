// The browser's output: Web Audio. The page's audio runs on its own thread
// (an AudioWorklet) or on a callback of the page's thread (the
// ScriptProcessor fallback), neither of which may call into the game, so the
// game thread mixes a frame's share of samples at the end of every frame,
// as the headless output does (PacedOutput), and hands them to the page,
// which plays them at the library's rate (platform/web/page.js).
#include <emscripten.h>

#include "sound/paced_output.h"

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

class WebOutput final : public PacedOutput {
public:
  explicit WebOutput(WavWriter* record) : PacedOutput(record) {}
  ~WebOutput() override { close(); }

  bool open(int rate, AudioSource& source) override {
    PacedOutput::open(rate, source);
    page_audio_open(rate);
    open_ = true;
    return true;
  }
  void close() override {
    PacedOutput::close();
    if (open_) page_audio_close();
    open_ = false;
  }

private:
  void played(const int16_t* stereo, int frames) override { page_audio_play(stereo, frames); }
  bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> make_device_output(WavWriter* record) { return std::make_unique<WebOutput>(record); }

}  // namespace vs
