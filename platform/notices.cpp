/*
 * Renders a line of text into a band of pixels and blends it over a 32-bit picture. say and hold
 * fill separate lines and, like release, redraw the band through draw, which raises the serial
 * number so that a holder of the image can tell it changed. notice_scale and notice_place compute
 * the size and position that blend_notice takes as arguments.
 */
#include "platform/notices.h"

#include <algorithm>

namespace vs {

namespace {

constexpr uint32_t BAND = 0xC0101820;  // dark blue-grey, three quarters opaque
constexpr uint32_t INK = 0xFFFFF0A0;   // pale yellow, as the game's own captions

}  // namespace

void Notices::say(std::string_view text, Clock::time_point now) {
  timed_.n = static_cast<int>(std::min<size_t>(text.size(), MAX_CHARS));
  std::copy_n(text.begin(), timed_.n, timed_.text.begin());
  until_ = now + SHOWN;
  // While a notice is held, the new text only waits in timed_ with its time already running;
  // release draws it.
  if (!held_) draw(timed_);
}

void Notices::hold(std::string_view text) {
  hold_.n = static_cast<int>(std::min<size_t>(text.size(), MAX_CHARS));
  std::copy_n(text.begin(), hold_.n, hold_.text.begin());
  held_ = true;
  draw(hold_);
}

void Notices::release() {
  if (!held_) return;
  held_ = false;
  draw(timed_);
}

bool Notices::showing(Clock::time_point now) const {
  if (font_ == nullptr || shown().n == 0) return false;
  return held_ || now < until_;
}

// The band with the text in it, at one pixel per font pixel; characters
// outside the set's 128 show as blanks.
void Notices::draw(const Line& line) {
  ++serial_;
  width_ = line.n * 8 + 2 * PAD;
  for (int y = 0; y < H; ++y) std::fill_n(pixels_.begin() + y * MAX_W, width_, BAND);
  if (font_ == nullptr) return;
  for (int c = 0; c < line.n; ++c) {
    // Through unsigned char, so that a byte above 127 cannot become a negative index into the
    // font.
    const auto code = static_cast<unsigned char>(line.text[static_cast<size_t>(c)]);
    if (code >= 128) continue;
    for (int row = 0; row < 8; ++row) {
      const uint8_t bits = font_[code * 8 + row];
      for (int col = 0; col < 8; ++col)
        if (bits & (0x80 >> col)) pixels_[static_cast<size_t>((PAD + row) * MAX_W + PAD + c * 8 + col)] = INK;
    }
  }
}

int notice_scale(int w, int h, int width) {
  const int legible = std::max(2, std::min(w / 320, h / 240));
  // For 1920x1080, min(6, 4) gives 4; a full line, 630 pixels wide, lowers it to 1920 / 630 = 3.
  return width > 0 ? std::max(1, std::min(legible, w / width)) : legible;
}

NoticePlace notice_place(int width, int scale, int ax, int ay, int aw, int ah) {
  const int x = ax + (aw - width * scale) / 2;
  const int y = ay + ah - (Notices::H + 4) * scale;
  // A notice larger than the area is pinned to its left or top edge.
  return {std::max(ax, x), std::max(ay, y)};
}

void blend_notice(const Notices& n, int scale, int x, int y, uint32_t* dst, int pitch, int w, int h) {
  const uint32_t* src = n.image();
  for (int sy = 0; sy < Notices::H; ++sy) {
    for (int dy = 0; dy < scale; ++dy) {
      const int ty = y + sy * scale + dy;
      if (ty < 0 || ty >= h) continue;
      uint32_t* row = dst + static_cast<ptrdiff_t>(ty) * pitch;
      for (int sx = 0; sx < n.width(); ++sx) {
        const uint32_t s = src[sy * Notices::MAX_W + sx];
        const uint32_t a = s >> 24;
        for (int dx = 0; dx < scale; ++dx) {
          const int tx = x + sx * scale + dx;
          if (tx < 0 || tx >= w) continue;
          const uint32_t d = row[tx];
          uint32_t out = 0;
          for (int shift = 0; shift < 24; shift += 8) {
            const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
            // Adding 127 rounds to the nearest value: 0x20 at alpha 192 over 0xFF gives (6144 +
            // 16065 + 127) / 255 = 87.
            out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
          }
          row[tx] = out;
        }
      }
    }
  }
}

}  // namespace vs
