// The SDL window behind the Display interface (only sdl_*.cpp include this).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/devices.h"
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

private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Rect view_{0, 0, 640, 480};
  uint32_t lut_[256]{};
  std::chrono::steady_clock::time_point origin_{};
  int64_t frames_ = 0;
};

}  // namespace vs
