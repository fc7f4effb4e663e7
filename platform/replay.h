// Replay files: keyboard-controller bytes to feed before given frames, one
// event per line: "FRAME BYTE [BYTE ...]", FRAME decimal, each BYTE two hex
// digits; or "FRAME j X Y B1 B2 B3 B4", what the joystick port reports from
// that frame on (A's axis counts, its buttons 1 and 2 and B's buttons 1 and
// 2 as 0 or 1; the older "FRAME j X Y B1 B2" has B's released). Frames in
// non-decreasing order; blank lines and text after '#' ignored. The recorder writes the
// same format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/outfile.h"
#include "platform/joyreading.h"

namespace vs {

struct ReplayEvent {
  int64_t frame;
  uint8_t byte;
};

// The bounds of a replay file, so that a wrong file named as one (a disk
// image, /dev/zero) is refused with a reason instead of filling memory. A
// recording holds one short line per frame with key bytes; a million
// frames of constant key presses stay far below these.
constexpr size_t MAX_REPLAY_BYTES = size_t{64} << 20;
constexpr size_t MAX_REPLAY_LINE = 4096;

// Parse replay text; on a malformed line returns false with `error` holding
// "line N: reason". Joystick lines go to `joy` (dropped when it is null).
// Memory: exactly the events the file holds (counted in a first pass), 16
// bytes each, so at most about 5 bytes for every byte of the file ("1 aa
// aa ..." holds a key byte per three characters).
bool parse_replay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error,
                  std::vector<ReplayJoy>* joy = nullptr);

// The whole replay file into `text`, bounded by MAX_REPLAY_BYTES; only a
// regular file is opened. On failure false with the reason in `error`, and
// `short_memory` set when memory could not hold the file.
bool read_replay_file(const std::string& path, std::string& text, std::string& error, bool* short_memory = nullptr);

// Feeds the parsed bytes, each just before the handler of its frame.
class ReplaySource : public KeySource {
public:
  explicit ReplaySource(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
  bool pump(int64_t frame, void (*deliver)(void*, uint8_t), void* ctx) override;

private:
  std::vector<ReplayEvent> events_;
  size_t next_ = 0;
};

// Two sources in turn (the window's keyboard, then a replay).
class KeySources : public KeySource {
public:
  KeySources(KeySource* a, KeySource* b) : a_(a), b_(b) {}
  bool pump(int64_t frame, void (*deliver)(void*, uint8_t), void* ctx) override {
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
  bool open(const std::string& path) { return file_.open(path); }
  void byte(int64_t frame, uint8_t b);
  // A joystick line: what the joystick reports from `frame` on.
  void joystick(int64_t frame, const JoyReading& r);
  // Ends the file with a comment naming the run's last frame, so that the
  // run can be replayed to the same end with --frames.
  void finish(long last_frame);
  // True when the whole recording reached the file (a failed one is removed).
  bool close();
  OutputFile& file() { return file_; }

private:
  OutputFile file_;
  int64_t line_frame_ = -1;
};

}  // namespace vs
