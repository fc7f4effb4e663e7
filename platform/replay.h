// Replay files: keyboard-controller bytes to feed before given frames, one
// event per line: "FRAME BYTE [BYTE ...]", FRAME decimal, each BYTE two hex
// digits; or "FRAME j X Y B1 B2", what joystick A reports from that frame
// on (axis counts, buttons 1 and 2 as 0 or 1). Frames in non-decreasing
// order; blank lines and text after '#' ignored. The recorder writes the
// same format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/joyreading.h"

namespace vs {

struct ReplayEvent {
  int frame;
  uint8_t byte;
};

// Parse replay text; on a malformed line returns false with `error` holding
// "line N: reason". Joystick lines go to `joy` (dropped when it is null).
bool parse_replay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error,
                  std::vector<ReplayJoy>* joy = nullptr);

// Feeds the parsed bytes, each just before the handler of its frame.
class ReplaySource : public KeySource {
public:
  explicit ReplaySource(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
  bool pump(int frame, void (*deliver)(void*, uint8_t), void* ctx) override;

private:
  std::vector<ReplayEvent> events_;
  size_t next_ = 0;
};

// Two sources in turn (the window's keyboard, then a replay).
class KeySources : public KeySource {
public:
  KeySources(KeySource* a, KeySource* b) : a_(a), b_(b) {}
  bool pump(int frame, void (*deliver)(void*, uint8_t), void* ctx) override {
    const bool ka = a_ == nullptr || a_->pump(frame, deliver, ctx);
    const bool kb = b_ == nullptr || b_->pump(frame, deliver, ctx);
    return ka && kb;
  }

private:
  KeySource* a_;
  KeySource* b_;
};

// Writes every byte the keyboard handler receives, one line per frame.
class ReplayRecorder {
public:
  ~ReplayRecorder();
  bool open(const std::string& path);
  void byte(int frame, uint8_t b);
  // A joystick line: what the joystick reports from `frame` on.
  void joystick(int frame, const JoyReading& r);
  // Ends the file with a comment naming the run's last frame, so that the
  // run can be replayed to the same end with --frames.
  void finish(long last_frame);
  void close();

private:
  std::FILE* f_ = nullptr;
  int line_frame_ = -1;
};

}  // namespace vs
