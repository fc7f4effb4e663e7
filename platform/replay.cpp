/*
 * Turns replay text into key events and joystick readings, hands the key bytes out frame by frame,
 * and writes recordings in the same format. Parsing runs one scanner twice, first to check and
 * count, then to fill the tables. The scanner refuses frame numbers that go down, and playback
 * relies on this order, since it walks the events with an index that only moves forward. While
 * recording, key bytes gather on an open line, which a joystick line, the final comment or the
 * close ends first.
 */
#include "platform/replay.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace vs {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Split one line (comment already cut) into words.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

enum class FrameWord { ok, not_a_number, too_large };

// Digits are checked by hand because strtoll would also take a sign or leading spaces.
// 9223372036854775807 still passes; one more is too_large. `frame` is set only on ok.
FrameWord parse_frame(const std::string& w, int64_t& frame) {
  if (w.empty()) return FrameWord::not_a_number;
  for (char c : w)
    if (c < '0' || c > '9') return FrameWord::not_a_number;
  // strtoll sets errno only on failure, so an old ERANGE must be cleared first.
  errno = 0;
  const long long v = std::strtoll(w.c_str(), nullptr, 10);
  if (errno == ERANGE) return FrameWord::too_large;
  frame = v;
  return FrameWord::ok;
}

// A word as a message shows it: control bytes and bytes above 0x7e as
// \xNN, so that nothing in the file cuts the line or moves the cursor.
std::string shown(const std::string& w) {
  std::string out;
  for (const char c : w) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

// "j X Y B1 B2 B3 B4" after the frame number, or the older "j X Y B1 B2"
// (B3 and B4 released); counts as the game port could give them (a
// measurement is bounded, so 0..999), buttons 0 or 1.
bool parse_joy(const std::vector<std::string>& w, int64_t frame, ReplayJoy& out) {
  // Six words are the older form, eight the full one. "7 j 25 30 1 0" fills v with 25, 30, 1, 0,
  // and the last two stay 0, which means released.
  if (w.size() != 6 && w.size() != 8) return false;
  int v[6] = {};
  for (size_t k = 0; k + 2 < w.size(); ++k) {
    const std::string& n = w[k + 2];
    int64_t count = 0;
    // Three digits at most keep each count within 0..999.
    if (n.size() > 3 || parse_frame(n, count) != FrameWord::ok) return false;
    v[k] = static_cast<int>(count);
  }
  for (int k = 2; k < 6; ++k)
    if (v[k] > 1) return false;
  out = {frame, {v[0], v[1], joy_port(v[2] == 1, v[3] == 1, v[4] == 1, v[5] == 1)}};
  return true;
}

}  // namespace

namespace {

// One pass over the text: every line checked; the key bytes appended to
// `out`, or only counted in `count` when `out` is null.
bool scan_replay(const std::string& text, std::vector<ReplayEvent>* out, size_t& count, std::string& error,
                 std::vector<ReplayJoy>* joy) {
  count = 0;
  long lineno = 0;
  int64_t last_frame = 0;
  size_t pos = 0;
  // With <= the text after the last newline is scanned too, even when empty; such a line has no
  // words and is skipped. At the end of the text pos becomes size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineno;
    const std::string where = "line " + std::to_string(lineno) + ": ";
    // Measured before the comment is cut, so a long comment counts against the limit too.
    if (line.size() > MAX_REPLAY_LINE) {
      error = where + "longer than " + std::to_string(MAX_REPLAY_LINE) + " characters";
      return false;
    }
    if (line.find('\0') != std::string::npos) {
      error = where + "holds a NUL byte (a replay file is plain text)";
      return false;
    }
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    int64_t frame = 0;
    const FrameWord fw = parse_frame(w[0], frame);
    if (fw == FrameWord::too_large) {
      error = where + "frame " + shown(w[0]) + " is past the last frame a run can count to (" +
              std::to_string(INT64_MAX) + ")";
      return false;
    }
    if (fw != FrameWord::ok || frame < 1) {
      error = where + "expected a frame number (1 or more), found \"" + shown(w[0]) + "\"";
      return false;
    }
    // Equal frames pass: one frame may have several lines, such as key bytes and a joystick
    // reading.
    if (frame < last_frame) {
      error = where + "frame " + std::to_string(frame) + " comes after frame " + std::to_string(last_frame);
      return false;
    }
    if (w.size() < 2) {
      error = where + "no bytes after the frame number";
      return false;
    }
    if (w[1] == "j") {
      ReplayJoy j{};
      if (!parse_joy(w, frame, j)) {
        error = where + "a joystick line is FRAME j X Y B1 B2 B3 B4 (counts 0 to 999, buttons 0 or 1)";
        return false;
      }
      if (joy) joy->push_back(j);
      last_frame = frame;
      continue;
    }
    for (size_t k = 1; k < w.size(); ++k) {
      const std::string& b = w[k];
      if (b.size() != 2 || hex_digit(b[0]) < 0 || hex_digit(b[1]) < 0) {
        error = where + "\"" + shown(b) + "\" is not a byte of two hex digits";
        return false;
      }
      // For example "1c" gives 1 * 16 + 12 = 28.
      if (out) out->push_back({frame, static_cast<uint8_t>(hex_digit(b[0]) * 16 + hex_digit(b[1]))});
      ++count;
    }
    last_frame = frame;
  }
  return true;
}

}  // namespace

bool parse_replay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error,
                  std::vector<ReplayJoy>* joy) {
  out.clear();
  if (joy) joy->clear();
  // Counted first, so the table takes exactly the room its bytes need:
  // memory in proportion to what the file holds, never to its length.
  size_t count = 0;
  // No tables are passed here, so joystick lines are not stored twice, and a malformed text leaves
  // both tables empty.
  if (!scan_replay(text, nullptr, count, error, nullptr)) return false;
  out.reserve(count);
  return scan_replay(text, &out, count, error, joy);
}

// `short_memory` is only ever set to true, never cleared, so the caller starts it as false. Except
// for a file that is too large, the reason in `error` is the one read_whole_file gave.
bool read_replay_file(const std::string& path, std::string& text, std::string& error, bool* short_memory) {
  std::vector<uint8_t> bytes;
  switch (read_whole_file(path, MAX_REPLAY_BYTES, bytes, error)) {
    case ReadStatus::ok: break;
    case ReadStatus::out_of_memory:
      if (short_memory) *short_memory = true;
      return false;
    case ReadStatus::too_large:
      error = "is larger than " + std::to_string(MAX_REPLAY_BYTES >> 20) + " MiB, more than any replay holds";
      return false;
    case ReadStatus::cannot_open:
    case ReadStatus::read_error: return false;
  }
  text.assign(bytes.begin(), bytes.end());
  return true;
}

// Delivers what is due up to and including `frame`, so bytes of frames that were passed over come
// late rather than never. Each byte goes out once, as next_ stays where the last call left it.
bool ReplaySource::pump(int64_t frame, void (*deliver)(void*, uint8_t), void* ctx) {
  while (next_ < events_.size() && events_[next_].frame <= frame) deliver(ctx, events_[next_++].byte);
  return true;
}

// The line stays open after each byte, so bytes 1e and 9e at frame 5 become "5 1e 9e". A
// line_frame_ of -1 means that no line is open.
void ReplayRecorder::byte(int64_t frame, uint8_t b) {
  if (!file_.is_open()) return;
  if (frame != line_frame_) {
    if (line_frame_ >= 0) file_.write("\n", 1);
    file_.print("%" PRId64, frame);
    line_frame_ = frame;
  }
  file_.print(" %02x", b);
}

// This line ends itself, and line_frame_ goes back to -1, so a key byte of the same frame starts a
// new line with its own frame number instead of being joined to the joystick's.
void ReplayRecorder::joystick(int64_t frame, const JoyReading& r) {
  if (!file_.is_open()) return;
  if (line_frame_ >= 0) file_.write("\n", 1);
  line_frame_ = -1;
  file_.print("%" PRId64 " j %d %d %d %d %d %d\n", frame, r.x, r.y, joy_held(r, 1) ? 1 : 0, joy_held(r, 2) ? 1 : 0,
              joy_held(r, 3) ? 1 : 0, joy_held(r, 4) ? 1 : 0);
}

void ReplayRecorder::finish(long last_frame) {
  if (!file_.is_open()) return;
  if (line_frame_ >= 0) file_.write("\n", 1);
  line_frame_ = -1;
  file_.print("# the run ended after frame %ld (replay it with --frames %ld)\n", last_frame, last_frame);
}

// After finish() no line is open, so no second newline is written; without it, the last key line
// is ended here.
bool ReplayRecorder::close() {
  if (line_frame_ >= 0) file_.write("\n", 1);
  line_frame_ = -1;
  return file_.finish();
}

}  // namespace vs
