// The silent output of headless runs: it plays nothing, but mixes exactly
// a frame's share of samples per displayed frame (frame_share).
#include <vector>

#include "sound/audio_output.h"
#include "sound/wav_writer.h"

namespace vs {
namespace {

class HeadlessOutput final : public AudioOutput {
public:
  explicit HeadlessOutput(WavWriter* record) : record_(record) {}

  bool open(int rate, AudioSource& source) override {
    rate_ = rate;
    source_ = &source;
    frame_ = 0;
    buffer_.assign(static_cast<size_t>(2 * (rate / 60 + 1)), 0);
    return true;
  }
  void close() override { source_ = nullptr; }

  void end_frame() override {
    if (!source_) return;
    ++frame_;
    const int n = frame_share(frame_, rate_);
    source_->render(buffer_.data(), n);
    if (record_) record_->write(buffer_.data(), n);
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

std::unique_ptr<AudioOutput> make_headless_output(WavWriter* record) {
  return std::make_unique<HeadlessOutput>(record);
}

}  // namespace vs
