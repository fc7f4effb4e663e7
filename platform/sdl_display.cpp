// The window: the 640x480 picture through the colour registers, scaled to
// the window with its aspect kept (whole multiples where they fit), and
// frames paced at 60 per second from the monotonic clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sdl.h"
#include "platform/sdl_display.h"

namespace vs {

namespace {
using steady = std::chrono::steady_clock;
// One frame is 1193180 / 60 timer ticks; deadlines are computed from the
// frame count so the remainder is carried, never rounded away.
steady::duration frame_offset(int64_t n) {
  return std::chrono::nanoseconds(n * 1'000'000'000LL / 60);
}
constexpr auto spin_margin = std::chrono::microseconds(1500);
}  // namespace

SdlDisplay::~SdlDisplay() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::open(const WindowOptions& opt, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return false;
  }
  // Without a real display SDL falls back to drivers that show nothing;
  // those only count when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
    error = "no display found (run under X11 or Wayland, or use --headless)";
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  const int scale = std::clamp(opt.scale, 1, 8);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("vshoot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                             480 * scale, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot render to the window: ") + SDL_GetError();
    return false;
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!texture_) {
    error = std::string("cannot create the screen texture: ") + SDL_GetError();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the game has no pointer of its own on screen
  return true;
}

void SdlDisplay::waitvsync() {
  const auto now = steady::now();
  if (frames_ == 0 || now - (origin_ + frame_offset(frames_)) > std::chrono::milliseconds(100)) {
    // First frame, or we fell far behind (a stall, a dragged window): start
    // the count again rather than racing to catch up.
    origin_ = now;
    frames_ = 0;
  }
  ++frames_;
  const auto deadline = origin_ + frame_offset(frames_);
  if (deadline - now > spin_margin) std::this_thread::sleep_until(deadline - spin_margin);
  while (steady::now() < deadline) {
  }
}

void SdlDisplay::present(const uint8_t* pixels, const uint8_t* dac) {
  // The DAC takes six bits per component; scale them to eight.
  for (int i = 0; i < 256; ++i) {
    const auto c = [&](int k) { return static_cast<Uint32>((dac[i * 3 + k] & 63) * 255 / 63); };
    lut_[i] = 0xFF000000u | (c(0) << 16) | (c(1) << 8) | c(2);
  }
  void* tex = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &tex, &pitch) == 0) {
    for (int y = 0; y < 480; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(tex) + y * pitch);
      const uint8_t* src = pixels + y * 640;
      for (int x = 0; x < 640; ++x) row[x] = lut_[src[x]];
    }
    SDL_UnlockTexture(texture_);
  }
  int w = 640, h = 480;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  double s = std::min(w / 640.0, h / 480.0);
  if (s >= 1.0) s = static_cast<int>(s);  // whole multiples where they fit
  view_.w = std::max(1, static_cast<int>(640 * s));
  view_.h = std::max(1, static_cast<int>(480 * s));
  view_.x = (w - view_.w) / 2;
  view_.y = (h - view_.h) / 2;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &view_);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::window_to_picture(int wx, int wy, int* px, int* py) const {
  // Mouse positions come in window coordinates; the renderer may work in
  // pixels of a high-density display.
  int ww = 1, wh = 1, rw = 1, rh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &rw, &rh);
  const long rx = static_cast<long>(wx) * rw / std::max(1, ww);
  const long ry = static_cast<long>(wy) * rh / std::max(1, wh);
  *px = std::clamp(static_cast<int>((rx - view_.x) * 640 / std::max(1, view_.w)), 0, 639);
  *py = std::clamp(static_cast<int>((ry - view_.y) * 480 / std::max(1, view_.h)), 0, 479);
}

void SdlDisplayDeleter::operator()(SdlDisplay* d) const { std::default_delete<SdlDisplay>()(d); }

SdlDisplayPtr open_sdl_display(const WindowOptions& opt, std::string& error) {
  SdlDisplayPtr d(std::make_unique<SdlDisplay>().release());
  if (!d->open(opt, error)) return nullptr;
  return d;
}

Display& as_display(SdlDisplay& d) { return d; }

void sdl_quit() { SDL_Quit(); }

}  // namespace vs
