// Short notices over the window's picture: the game is paused, a
// screenshot was saved, full screen went on or off, a settings line could
// not be read. They are drawn by the display over the presented picture,
// never into the game's buffers, so `--shot`, F12 pictures and the frame
// hash never show them. A notice is a line of the 8x8 character set on a
// dark band, shown for a few seconds (a pause notice: until the pause ends).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace vs {

class Notices {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto SHOWN = std::chrono::seconds(4);
  static constexpr int MAX_CHARS = 78;  // a line of the picture's width at 1x
  static constexpr int PAD = 3;         // band around the text, in font pixels
  static constexpr int MAX_W = MAX_CHARS * 8 + 2 * PAD;
  static constexpr int H = 8 + 2 * PAD;

  // `font`: 128 characters of 8 bytes, top row first, leftmost pixel in
  // the top bit (the PC's ROM set); without one nothing is ever shown.
  void set_font(const uint8_t* font) { font_ = font; }

  // A notice for a few seconds from `now`, in place of the one shown.
  void say(std::string_view text, Clock::time_point now);
  // A notice that stays until release() (while the game is paused); timed
  // ones come back after it if their time has not run out.
  void hold(std::string_view text);
  void release();

  // Whether a notice shows at `now`; the picture is then image().
  bool showing(Clock::time_point now) const;
  // 0xAARRGGBB pixels, width() x H, rows of MAX_W; changes only when
  // serial() does.
  const uint32_t* image() const { return pixels_.data(); }
  int width() const { return width_; }
  uint64_t serial() const { return serial_; }

private:
  struct Line {
    std::array<char, MAX_CHARS> text{};
    int n = 0;
  };
  void draw(const Line& line);
  const Line& shown() const { return held_ ? hold_ : timed_; }

  const uint8_t* font_ = nullptr;
  Line timed_, hold_;
  bool held_ = false;
  Clock::time_point until_{};
  std::array<uint32_t, MAX_W * H> pixels_{};
  int width_ = 0;
  uint64_t serial_ = 0;
};

// How many output pixels a font pixel takes over an output area of w x h:
// at least 2 (a 640x480 window), so that the line reads at every size, but
// never so many that a notice `width` wide runs off the area.
int notice_scale(int w, int h, int width = 0);

// Where a notice of `width` x Notices::H at `scale` goes inside the
// picture area (ax, ay, aw, ah): centred, near its bottom.
struct NoticePlace {
  int x, y;
};
NoticePlace notice_place(int width, int scale, int ax, int ay, int aw, int ah);

// Blends the notice at `scale` into 32-bit 0x00RRGGBB pixels (`pitch`
// pixels a row, w x h), its top left at x, y, clipped to the target.
void blend_notice(const Notices& n, int scale, int x, int y, uint32_t* dst, int pitch, int w, int h);

}  // namespace vs
