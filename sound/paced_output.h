// An output paced by the frame count: on the game thread, at the end of
// every displayed frame, it mixes exactly that frame's share of samples
// (frame_share), so that effects and the song end on the same frame in
// every run. The headless output stops there; the browser's hands the
// samples on to the page (played()).
#pragma once

#include <vector>

#include "sound/audio_output.h"
#include "sound/wav_writer.h"

namespace vs {

class PacedOutput : public AudioOutput {
public:
  explicit PacedOutput(WavWriter* record) : record_(record) {}

  bool open(int rate, AudioSource& source) override {
    rate_ = rate;
    source_ = &source;
    frame_ = 0;
    buffer_.assign(static_cast<size_t>(2 * buffer_frames()), 0);
    return true;
  }
  void close() override { source_ = nullptr; }

  void end_frame() override {
    if (!source_) return;
    const int n = frame_share(++frame_, rate_);
    source_->render(buffer_.data(), n);
    if (record_) record_->write(buffer_.data(), n);
    played(buffer_.data(), n);
  }
  int buffer_frames() const override { return rate_ / 60 + 1; }

protected:
  // What was mixed for this frame: `frames` interleaved stereo frames.
  virtual void played(const int16_t*, int) {}

private:
  WavWriter* record_;
  AudioSource* source_ = nullptr;
  int rate_ = 0;
  long long frame_ = 0;
  std::vector<int16_t> buffer_;
};

}  // namespace vs
