// The devices of a run with a screen: the desktop's SDL window, or the
// browser page. Each build links one side (sdl_window.cpp or
// web_window.cpp); headless runs open neither.
#pragma once

#include <memory>
#include <string>

#include "platform/devices.h"

namespace vs {

struct WindowOptions;  // platform/sdl.h; the page has its own controls

class Window {
public:
  virtual ~Window() = default;
  virtual Display& display() = 0;
  // Keyboard bytes from the window's key events.
  virtual std::unique_ptr<KeySource> make_keys() = 0;
  // The joystick found now, or nullptr.
  virtual std::unique_ptr<Joystick> open_joystick() = 0;
  // The pointer over the window's picture, or nullptr where there is none.
  virtual std::unique_ptr<Mouse> open_mouse() = 0;
};

// nullptr with `error` set when no display can be had.
std::unique_ptr<Window> open_window(const WindowOptions& opt, std::string& error);
// Release what the machine layer still holds, after every device and the
// sound output are gone.
void close_machine();

}  // namespace vs
