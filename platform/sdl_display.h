// The SDL window behind the Display interface (only sdl_*.cpp include this).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/notices.h"
#include "platform/pacing.h"
#include "platform/scaler.h"
#include "platform/sdl.h"

namespace vs {

class SdlDisplay : public Display {
public:
  ~SdlDisplay() override;
  bool open(const WindowOptions& opt, std::string& error);
  void waitvsync() override;
  void present(const uint8_t* pixels, const uint8_t* dac) override;
  // A window position in picture pixels 0..639, 0..479.
  void window_to_picture(int wx, int wy, int* px, int* py) const;
  void toggle_fullscreen();
  bool fullscreen() const;
  bool geometry(WindowGeometry& g) const;
  void set_in_play(bool in_play);
  void request_screenshot() { screenshot_ = true; }
  bool take_screenshot_request();
  void set_icon(const uint32_t* argb, int w, int h);
  // A notice over the picture for a few seconds.
  void notice(const std::string& text);
  // The pause key (or the pad's Start in play): the keys hold the frame
  // loop while paused, and the picture shows it.
  void toggle_pause();
  bool paused() const { return paused_; }
  // While no frame runs (a pause, the window away): the last picture
  // again, with the notices of now.
  void redraw();
  void hold_notice(const std::string& text);
  void release_notice();

private:
  Area window_area(int asked);
  SDL_Rect window_rect(const WindowOptions& opt);
  bool open_output(Uint32 sync, std::string& error);
  bool use_window_surface();
  void present_on_surface(const uint8_t* pixels, bool paced);
  void present_on_renderer(const uint8_t* pixels);
  void show_picture(bool paced);
  SDL_Texture* sharp_texture(int k);
  void update_pointer();
  bool choose_vsync(bool asked);
  bool on_software_gl() const;
  void wait_for_deadline();
  void presented();
  void draw_notice();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Uint32 texture_format_ = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* sharp_ = nullptr;  // the picture at sharp_k_ times, smoothed from there
  int sharp_k_ = 0;
  // The window surface's path: our scaler, the black bars filled once for
  // each surface (SDL makes a new one when the window's size changes).
  PictureScaler scaler_;
  const void* surface_pixels_ = nullptr;
  bool bars_black_ = false;
  std::vector<uint8_t> last_picture_ = std::vector<uint8_t>(640 * 480);  // for a redraw
  Scaling scaling_ = Scaling::sharp;
  bool in_play_ = false;
  bool screenshot_ = false;
  bool paused_ = false;
  Notices notices_;
  SDL_Texture* notice_tex_ = nullptr;  // the notice at 1x, drawn scaled over the picture
  uint64_t notice_serial_ = 0;         // of the notice in notice_tex_
  SDL_Rect view_{0, 0, 640, 480};
  int out_w_ = 640, out_h_ = 480;  // the output's real pixels
  uint32_t lut_[256]{};
  // Pacing: the timer's deadlines, or the display's refresh with --vsync.
  FramePacer pacer_;
  bool vsync_ = false;
  PaceClock::time_point last_present_{};
  int presents_ = 0;
  int fast_presents_ = 0;
};

}  // namespace vs
