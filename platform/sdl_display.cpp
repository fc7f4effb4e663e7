// The window: the 640x480 picture through the colour registers, scaled to
// the window in one of the scaling modes, and frames paced at 60 per second
// from the monotonic clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

#include "platform/dac_picture.h"
#include "platform/sdl.h"
#include "platform/sdl_display.h"

namespace vs {


SdlDisplay::~SdlDisplay() {
  if (notice_tex_) SDL_DestroyTexture(notice_tex_);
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
  scaling_ = opt.scaling;
  const Area size = window_area(opt.scale);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("vshoot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  const Uint32 sync = choose_vsync(opt.vsync) ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, sync ? "1" : "0");
  renderer_ = SDL_CreateRenderer(window_, -1, sync);
  if (renderer_ && on_software_gl()) use_software_renderer(sync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
  if (!renderer_) {
    error = std::string("cannot render to the window: ") + SDL_GetError();
    return false;
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!texture_) {
    error = std::string("cannot create the screen texture: ") + SDL_GetError();
    return false;
  }
  notices_.set_font(opt.notice_font);
  update_pointer();
  precise_timer();
  return true;
}

// The window's inside: as asked, or the largest that fits the usable
// desktop (without panels and docks) with room for the window's frame, in
// the scaling mode; a window larger than the desktop would open with its
// title bar out of reach. SDL knows the real frame only once the window
// manager has framed the window, and asking for it that early (pumping
// events right after the window opens) makes SDL move the window down by
// its title bar under openbox: the room kept is a fixed one.
Area SdlDisplay::window_area(int asked) {
  SDL_Rect usable{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0) {
    const int k = std::clamp(asked, 1, 8);  // no desktop to measure: as asked
    return Area{0, 0, 640 * k, 480 * k};
  }
  const Area a = window_size(scaling_, std::min(asked, 8), usable.w, usable.h);
  if (asked > a.w / 640)
    std::fprintf(stderr, "vshoot: --scale %d does not fit the desktop (%dx%d), using --scale %d\n", asked,
                 usable.w, usable.h, a.w / 640);
  return a;
}

bool SdlDisplay::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlDisplay::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  update_pointer();
  notice(full ? "Full screen off" : "Full screen on: Alt+Enter or F11 to leave it");
}

void SdlDisplay::notice(const std::string& text) { notices_.say(text, Notices::Clock::now()); }

void SdlDisplay::hold_notice(const std::string& text) { notices_.hold(text); }

void SdlDisplay::release_notice() { notices_.release(); }

void SdlDisplay::toggle_pause() { paused_ = !paused_; }

void SdlDisplay::redraw() { show_picture(); }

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

// OpenGL without a graphics processor behind it (Mesa's llvmpipe on a
// virtual X server or a desktop without a driver) costs several times the
// processor time of SDL's own software renderer for the same picture.
bool SdlDisplay::on_software_gl() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr) return false;  // the user's choice stands
  using GetString = const unsigned char* (*)(unsigned int);
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* r = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
  if (r == nullptr) return false;
  const std::string name = reinterpret_cast<const char*>(r);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

// SDL's software renderer straight onto the window (no OpenGL window
// framebuffer under it); the OpenGL one again if that cannot be had.
void SdlDisplay::use_software_renderer(Uint32 sync) {
  SDL_DestroyRenderer(renderer_);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, sync);
}

// --vsync: the display's refresh paces the frames when it is 60 Hz (the
// game's own rate); any other rate would change the game's speed, so the
// timer paces them then.
bool SdlDisplay::choose_vsync(bool asked) {
  if (!asked) return false;
  SDL_DisplayMode mode{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0 || mode.refresh_rate < 59 ||
      mode.refresh_rate > 61) {
    // SDL gives 0 for a rate it does not know (Xvfb, some drivers).
    if (mode.refresh_rate == 0)
      std::fprintf(stderr, "vshoot: the display's refresh rate is unknown: frames are paced by the timer\n");
    else
      std::fprintf(stderr, "vshoot: the display refreshes at %d Hz, not 60: frames are paced by the timer\n",
                   mode.refresh_rate);
    return false;
  }
  vsync_ = true;
  return true;
}

void SdlDisplay::waitvsync() {
  if (vsync_) return;  // the presentation waits for the refresh itself
  sleep_until(pacer_.deadline(PaceClock::now()));
}

// A display that takes presents faster than it refreshes (no real
// synchronisation behind the flag, as on a virtual X server) leaves the
// pacing to the timer from then on.
void SdlDisplay::presented() {
  const auto now = PaceClock::now();
  pacer_.shown(now);  // a present that took long counts from its end
  if (!vsync_) return;
  const auto gap = now - last_present_;
  last_present_ = now;
  if (++presents_ <= 5) return;  // the first frames settle the window
  fast_presents_ = gap < kFramePeriod / 2 ? fast_presents_ + 1 : 0;
  if (fast_presents_ < 10) return;
  vsync_ = false;
  SDL_RenderSetVSync(renderer_, 0);
  std::fprintf(stderr, "vshoot: the display does not wait for its refresh: frames are paced by the timer\n");
}

void SdlDisplay::present(const uint8_t* pixels, const uint8_t* dac) {
  dac_colours(dac, lut_);
  // Converted straight into the streaming texture's own memory.
  void* tex = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &tex, &pitch) == 0) {
    convert_picture(pixels, lut_, static_cast<uint8_t*>(tex), pitch);
    SDL_UnlockTexture(texture_);
  }
  show_picture();
  presented();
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
  draw_notice();
  SDL_RenderPresent(renderer_);
}

// The notice over the picture, scaled by whole pixels so that it stays
// sharp; its texture is made the first time one shows.
void SdlDisplay::draw_notice() {
  if (!notices_.showing(Notices::Clock::now())) return;
  if (!notice_tex_) {
    notice_tex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    Notices::MAX_W, Notices::H);
    if (!notice_tex_) return;
    SDL_SetTextureBlendMode(notice_tex_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(notice_tex_, SDL_ScaleModeNearest);
    notice_serial_ = 0;
  }
  const SDL_Rect src{0, 0, notices_.width(), Notices::H};
  if (notice_serial_ != notices_.serial()) {
    SDL_UpdateTexture(notice_tex_, &src, notices_.image(), Notices::MAX_W * 4);
    notice_serial_ = notices_.serial();
  }
  const int k = notice_scale(view_.w, view_.h, notices_.width());
  const NoticePlace at = notice_place(notices_.width(), k, view_.x, view_.y, view_.w, view_.h);
  const SDL_Rect dst{at.x, at.y, notices_.width() * k, Notices::H * k};
  SDL_RenderCopy(renderer_, notice_tex_, &src, &dst);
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

bool window_fullscreen(const SdlDisplay& d) { return d.fullscreen(); }

void window_notice(SdlDisplay& d, const std::string& text) { d.notice(text); }

void toggle_window_pause(SdlDisplay& d) { d.toggle_pause(); }

void set_window_icon(SdlDisplay& d, const uint32_t* argb, int w, int h) { d.set_icon(argb, w, h); }

void sdl_quit() { SDL_Quit(); }

namespace {
// The drivers that show nothing (tests ask for them by name) get no box
// that would wait for a click nobody can give.
bool box_shows() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked == nullptr || (std::string(asked) != "dummy" && std::string(asked) != "offscreen");
}
}  // namespace

void show_sdl_error_box(const std::string& title, const std::string& text) {
  if (!box_shows()) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

bool ask_sdl_box(const std::string& title, const std::string& text, const std::string& accept,
                 const std::string& refuse) {
  if (!box_shows()) return false;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, refuse.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, accept.c_str()},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, nullptr, title.c_str(), text.c_str(),
                               static_cast<int>(std::size(buttons)), buttons, nullptr};
  int chosen = 0;
  return SDL_ShowMessageBox(&box, &chosen) == 0 && chosen == 1;
}

}  // namespace vs
