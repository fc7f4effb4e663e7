// The window: the 640x480 picture through the colour registers, scaled to
// the window in one of the scaling modes, and frames paced at 60 per second
// from the monotonic clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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
  if (sharp_) SDL_DestroyTexture(sharp_);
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
  scaling_ = opt.scaling;
  const int scale = window_scale(opt.scale);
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
  update_pointer();
  return true;
}

// The window multiple: as asked, or the largest that fits the usable
// desktop (without panels and docks); a window larger than the desktop
// would open with its title bar out of reach.
int SdlDisplay::window_scale(int asked) {
  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) {
    return std::clamp(asked, 1, 8);  // no desktop to measure: as asked
  }
  const int scale = window_multiple(asked, usable.w, usable.h);
  if (asked > scale)
    std::printf("vshoot: --scale %d does not fit the desktop (%dx%d), using --scale %d\n", asked, usable.w,
                usable.h, scale);
  return std::clamp(scale, 1, 8);
}

void SdlDisplay::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  update_pointer();
}

void SdlDisplay::set_in_play(bool in_play) {
  if (in_play == in_play_) return;
  in_play_ = in_play;
  update_pointer();
}

// The pointer is useful over the menus of a window, and only in the way
// in play or on a full screen.
void SdlDisplay::update_pointer() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_ShowCursor(full || in_play_ ? SDL_DISABLE : SDL_ENABLE);
}

bool SdlDisplay::take_screenshot_request() {
  const bool asked = screenshot_;
  screenshot_ = false;
  return asked;
}

void SdlDisplay::set_icon(const uint32_t* argb, int w, int h) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), w, h, 32, w * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // the window keeps the desktop's default icon
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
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
  show_picture();
}

// The picture into the area of its scaling mode, in the output's real
// pixels (a high-density display renders at its full size). Sharp: whole
// multiples by copying pixels, then linear filtering for the rest of the
// way, so edges stay crisp and the area fills the screen.
void SdlDisplay::show_picture() {
  int w = 640, h = 480;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Area a = picture_area(scaling_, w, h);
  view_ = SDL_Rect{a.x, a.y, a.w, a.h};
  const int k = whole_multiple(a.w, a.h);
  const bool exact = a.w == 640 * k && a.h == 480 * k;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Texture* from = texture_;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  if (scaling_ != Scaling::integer && !exact) {
    if (SDL_Texture* up = k > 1 ? sharp_texture(k) : nullptr) {
      SDL_SetRenderTarget(renderer_, up);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      from = up;
    }
    SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
  }
  SDL_RenderCopy(renderer_, from, nullptr, &view_);
  SDL_RenderPresent(renderer_);
}

// The picture at k times its size, made when k changes; nullptr when the
// renderer cannot draw into textures (then the smoothing starts from 1x).
SDL_Texture* SdlDisplay::sharp_texture(int k) {
  if (k == sharp_k_) return sharp_;
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  sharp_k_ = k;
  if (SDL_RenderTargetSupported(renderer_))
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640 * k, 480 * k);
  return sharp_;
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

void set_window_in_play(SdlDisplay& d, bool in_play) { d.set_in_play(in_play); }

bool take_screenshot_request(SdlDisplay& d) { return d.take_screenshot_request(); }

void set_window_icon(SdlDisplay& d, const uint32_t* argb, int w, int h) { d.set_icon(argb, w, h); }

void sdl_quit() { SDL_Quit(); }

}  // namespace vs
