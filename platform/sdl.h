// The SDL2 backends of the platform interfaces. Only platform/sdl_*.cpp
// include SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/devices.h"

namespace vs {

struct WindowOptions {
  int scale = 1;          // window size multiple of 640x480
  bool fullscreen = false;
};

class SdlDisplay;
struct SdlDisplayDeleter {
  void operator()(SdlDisplay* d) const;
};
using SdlDisplayPtr = std::unique_ptr<SdlDisplay, SdlDisplayDeleter>;

// Opens the window; nullptr with `error` set when no display can be had.
SdlDisplayPtr open_sdl_display(const WindowOptions& opt, std::string& error);
Display& as_display(SdlDisplay& d);
// Keyboard bytes from the window's key events.
std::unique_ptr<KeySource> make_sdl_keys();
// The first game controller or joystick found now, or nullptr.
std::unique_ptr<Joystick> open_sdl_joystick();
// The system's mouse, mapped onto the window's 640x480 picture.
std::unique_ptr<Mouse> open_sdl_mouse(SdlDisplay& display);
// Release what SDL still holds (after every backend is gone).
void sdl_quit();

}  // namespace vs
