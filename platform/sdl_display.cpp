// The window: the 640x480 picture through the colour registers, scaled to
// the window in one of the scaling modes, and frames paced at 60 per second
// from the monotonic clock. Two ways onto the screen:
// - without a graphics processor, the window surface, which our own scaler
//   fills straight from the 8-bit picture; SDL only hands it to the
//   window system, and no OpenGL is loaded;
// - with one, SDL's renderer, the graphics processor scaling a streaming
//   texture in the window's own pixel format.
// Both draw the notices last, over the scaled picture.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "platform/dac_picture.h"
#include "platform/sdl.h"
#include "platform/sdl_display.h"

namespace vs {


namespace {

// Whether a graphics processor may be behind OpenGL here. Without a render
// node (or NVIDIA's device) Mesa can only rasterise in software, which
// costs several times the processor time of our own scaler, and loading it
// alone (libGL, the DRI driver, LLVM) takes longer than the rest of the
// start-up; a forced software GL counts the same.
bool may_have_graphics_processor() {
#if defined(__linux__)
  if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft != nullptr && *soft != '\0' && *soft != '0')
    return false;
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;  // the system's own drivers decide
#endif
}

// Formats our conversion writes as they are: 0xFFRRGGBB in 32 bits.
bool our_format(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

}  // namespace

SdlDisplay::~SdlDisplay() {
  if (notice_tex_) SDL_DestroyTexture(notice_tex_);
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::open(const WindowOptions& opt, std::string& error) {
  // The game reads raw keys with text input off, so X's table of compose
  // sequences is never used; parsing it is about a third of the start-up's
  // processor time. A player's own XCOMPOSEFILE stands.
  SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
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
  const SDL_Rect place = window_rect(opt);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("vshoot", place.x, place.y, place.w, place.h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  const Uint32 sync = choose_vsync(opt.vsync) ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, sync ? "1" : "0");
  if (!open_output(sync, error)) return false;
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
    std::fprintf(stderr, "vshoot: --scale %d does not fit the desktop (%dx%d), using --scale %d\n", asked, usable.w,
                 usable.h, a.w / 640);
  return a;
}

// Where the window opens: the size (and place) the player left it at, kept
// on a desktop that may have changed since (a smaller or missing display);
// else the size of window_area, centred.
SDL_Rect SdlDisplay::window_rect(const WindowOptions& opt) {
  const WindowGeometry& g = opt.geometry;
  if (g.w == 0) {
    const Area a = window_area(opt.scale);
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, a.w, a.h};
  }
  SDL_Rect r{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g.w, g.h};
  int shown = 0;  // the display that holds the remembered corner, else the first
  bool on_it = false;
  const SDL_Point corner{g.x, g.y};
  for (int i = 0; g.placed && !on_it && i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b{};
    if (SDL_GetDisplayUsableBounds(i, &b) == 0 && SDL_PointInRect(&corner, &b)) shown = i, on_it = true;
  }
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(shown, &usable) != 0) return r;
  r.w = std::min(r.w, usable.w);
  r.h = std::min(r.h, usable.h);
  if (on_it) {
    r.x = std::clamp(g.x, usable.x, usable.x + usable.w - r.w);
    r.y = std::clamp(g.y, usable.y, usable.y + usable.h - r.h);
  }
  return r;
}

bool SdlDisplay::geometry(WindowGeometry& g) const {
  SDL_PumpEvents();  // the desktop's last move or resize, also at the end of a run
  if (fullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0) return false;
  SDL_GetWindowSize(window_, &g.w, &g.h);
  SDL_GetWindowPosition(window_, &g.x, &g.y);
  g.placed = true;
  return true;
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

void SdlDisplay::redraw() {
  if (renderer_) show_picture(false);
  else present_on_surface(last_picture_.data(), false);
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

// The window surface where no graphics processor is to be had (the
// user's SDL_RENDER_DRIVER always gets a renderer); otherwise a renderer,
// given up for the window surface when its OpenGL turns out to be
// software after all; SDL's software renderer as the last way.
bool SdlDisplay::open_output(Uint32 sync, std::string& error) {
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && !may_have_graphics_processor() && use_window_surface()) return true;
  renderer_ = SDL_CreateRenderer(window_, -1, sync);
  if (renderer_ && on_software_gl()) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (use_window_surface()) return true;
    renderer_ = SDL_CreateRenderer(window_, -1, sync);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
  if (!renderer_) {
    error = std::string("cannot render to the window: ") + SDL_GetError();
    return false;
  }
  // The texture in the window's own format where our conversion writes it
  // (no converting copy on the way), ARGB otherwise.
  const Uint32 window_format = SDL_GetWindowPixelFormat(window_);
  texture_format_ = our_format(window_format) ? window_format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  texture_ = SDL_CreateTexture(renderer_, texture_format_, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!texture_) {
    error = std::string("cannot create the screen texture: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The window's own framebuffer (the X server's shared memory, Wayland's
// buffer), never one that SDL would itself draw through OpenGL.
bool SdlDisplay::use_window_surface() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (s == nullptr || !our_format(s->format->format)) return false;
  if (vsync_) {
    vsync_ = false;
    std::fprintf(stderr, "vshoot: the window is drawn without a graphics processor: frames are paced by the timer\n");
  }
  return true;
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

// The wait for the frame's deadline happens in present(), once the
// picture is converted and scaled: only the hand-over to the window system
// is left after the wake-up, so the frame's own work never delays it.
void SdlDisplay::waitvsync() {}

void SdlDisplay::wait_for_deadline() {
  if (vsync_) return;  // the presentation waits for the refresh itself
  const auto due = pacer_.deadline(PaceClock::now());
  sleep_until(due);
  pacer_.handed_over(due, PaceClock::now());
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
  if (renderer_) SDL_RenderSetVSync(renderer_, 0);
  std::fprintf(stderr, "vshoot: the display does not wait for its refresh: frames are paced by the timer\n");
}

void SdlDisplay::present(const uint8_t* pixels, const uint8_t* dac) {
  dac_colours(dac, lut_);
  if (renderer_) {
    present_on_renderer(pixels);
  } else {
    // Kept for a redraw while no frame runs (a pause shows its notice).
    std::memcpy(last_picture_.data(), pixels, last_picture_.size());
    present_on_surface(pixels, true);
  }
  presented();
}

// Our scaler straight into the window surface, then the notice; the bars
// are filled black once for each surface and again after a notice, which
// may lie on them. `paced`: wait for the frame's deadline before the
// hand-over (a redraw while no frame runs does not).
void SdlDisplay::present_on_surface(const uint8_t* pixels, bool paced) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (s == nullptr || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) {
    if (paced) wait_for_deadline();  // between sizes: the next frame gets the new surface
    return;
  }
  if (!scaler_.configured(scaling_, s->w, s->h) || s->pixels != surface_pixels_) {
    scaler_.configure(scaling_, s->w, s->h);
    surface_pixels_ = s->pixels;
    bars_black_ = false;
  }
  out_w_ = s->w;
  out_h_ = s->h;
  const Area& a = scaler_.area();
  view_ = SDL_Rect{a.x, a.y, a.w, a.h};
  // Only the picture's area goes to the window system while the bars
  // stay as they were shown.
  const bool whole = !bars_black_;
  if (whole) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  bars_black_ = true;
  scaler_.scale(pixels, lut_, static_cast<uint8_t*>(s->pixels), s->pitch);
  if (notices_.showing(Notices::Clock::now())) {
    const int k = notice_scale(a.w, a.h, notices_.width());
    const NoticePlace at = notice_place(notices_.width(), k, a.x, a.y, a.w, a.h);
    blend_notice(notices_, k, at.x, at.y, static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h);
    bars_black_ = false;
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (paced) wait_for_deadline();
  if (whole) SDL_UpdateWindowSurface(window_);
  else SDL_UpdateWindowSurfaceRects(window_, &view_, 1);
}

void SdlDisplay::present_on_renderer(const uint8_t* pixels) {
  // Converted straight into the streaming texture's own memory.
  void* tex = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &tex, &pitch) == 0) {
    convert_picture(pixels, lut_, static_cast<uint8_t*>(tex), pitch);
    SDL_UnlockTexture(texture_);
  }
  show_picture(true);
}

// The picture into the area of its scaling mode, in the output's real
// pixels (a high-density display renders at its full size). Sharp: whole
// multiples by copying pixels, then linear filtering for the rest of the
// way, so edges stay crisp and the area fills the screen.
void SdlDisplay::show_picture(bool paced) {
  int w = 640, h = 480;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out_w_ = w;
  out_h_ = h;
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
  if (paced) wait_for_deadline();
  SDL_RenderPresent(renderer_);
}

// The notice over the picture, scaled by whole pixels so that it stays
// sharp; its texture is made the first time one shows.
void SdlDisplay::draw_notice() {
  if (!notices_.showing(Notices::Clock::now())) return;
  if (!notice_tex_) {
    notice_tex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Notices::MAX_W,
                                    Notices::H);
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
    sharp_ = SDL_CreateTexture(renderer_, texture_format_, SDL_TEXTUREACCESS_TARGET, 640 * k, 480 * k);
  return sharp_;
}

void SdlDisplay::window_to_picture(int wx, int wy, int* px, int* py) const {
  // Mouse positions come in window coordinates; the renderer may work in
  // pixels of a high-density display.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const int rw = out_w_, rh = out_h_;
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

bool window_geometry(const SdlDisplay& d, WindowGeometry& g) { return d.geometry(g); }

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
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
    std::fprintf(stderr, "vshoot: no message box could be shown: %s\n", SDL_GetError());
}

bool ask_sdl_box(const std::string& title, const std::string& text, const std::string& accept,
                 const std::string& refuse) {
  if (!box_shows()) return false;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, refuse.c_str()},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, accept.c_str()},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING,
                               nullptr,
                               title.c_str(),
                               text.c_str(),
                               static_cast<int>(std::size(buttons)),
                               buttons,
                               nullptr};
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen == 1;
  std::fprintf(stderr, "vshoot: no message box could be shown: %s\n", SDL_GetError());
  return false;
}

}  // namespace vs
