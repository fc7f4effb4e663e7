// The SDL2 backends of the platform interfaces. Only platform/sdl_*.cpp
// include SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bindings.h"
#include "platform/devices.h"
#include "platform/geometry.h"
#include "platform/scaling.h"

namespace vs {

struct WindowOptions {
  int scale = 0;            // window size multiple of 640x480; 0: the largest that fits
  WindowGeometry geometry;  // a size (and place) in pixels instead, when given
  bool fullscreen = false;
  Scaling scaling = Scaling::sharp;
  bool vsync = false;  // present on the display's refresh when it is 60 Hz
  // The 8x8 character set (128 characters) the window's notices are drawn in.
  const uint8_t* notice_font = nullptr;
};

class SdlDisplay;
struct SdlDisplayDeleter {
  void operator()(SdlDisplay* d) const;
};
using SdlDisplayPtr = std::unique_ptr<SdlDisplay, SdlDisplayDeleter>;

// Opens the window; nullptr with `error` set when no display can be had.
SdlDisplayPtr open_sdl_display(const WindowOptions& opt, std::string& error);
Display& as_display(SdlDisplay& d);
// Keyboard bytes from the window's key events. The window's own keys
// (Alt+Enter and F11 full screen, F12 screenshot) are taken out first; with
// `hold_without_focus` a window without focus, or minimised, holds the
// frame loop in pump() until it is back.
// The player's key bindings apply to every other key (none: each key
// keeps its own meaning).
std::unique_ptr<KeySource> make_sdl_keys(SdlDisplay& display, bool hold_without_focus, HoldListener listener = {},
                                         const Bindings* bindings = nullptr);
// What the shell tells the window and asks of it between frames.
void set_window_in_play(SdlDisplay& d, bool in_play);        // the pointer hides in play
bool take_screenshot_request(SdlDisplay& d);                 // F12 was pressed since the last call
void window_notice(SdlDisplay& d, const std::string& text);  // over the picture for a few seconds
void toggle_window_pause(SdlDisplay& d);                     // the pad's Start in play
// The window's icon, `w` x `h` pixels of 0xAARRGGBB.
void set_window_icon(SdlDisplay& d, const uint32_t* argb, int w, int h);
bool window_fullscreen(const SdlDisplay& d);
// The window's size and place as the desktop shows it; false in full screen.
bool window_geometry(const SdlDisplay& d, WindowGeometry& g);
// The first game controller or joystick found now, or nullptr; a game
// controller's buttons act as the player bound them.
std::unique_ptr<Joystick> open_sdl_joystick(const Bindings* bindings = nullptr);
// The system's mouse, mapped onto the window's 640x480 picture.
std::unique_ptr<Mouse> open_sdl_mouse(SdlDisplay& display);
// A message box with `title` and `text`; returns once it is closed (at
// once where no display can show one).
void show_sdl_error_box(const std::string& title, const std::string& text);
// The same with two buttons: true when `accept` (Enter) closed it, false
// for `refuse` (Esc), a closed box or where no box can be shown.
bool ask_sdl_box(const std::string& title, const std::string& text, const std::string& accept,
                 const std::string& refuse);
// Release what SDL still holds (after every backend is gone).
void sdl_quit();

}  // namespace vs
