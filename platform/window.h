// The devices of a run with a screen: the desktop's SDL window, or the
// browser page. Each build links one side (sdl_window.cpp or
// web_window.cpp); headless runs open neither.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/bindings.h"
#include "platform/devices.h"
#include "platform/geometry.h"

namespace vs {

struct WindowOptions;  // platform/sdl.h; the page has its own controls

class Window {
public:
  virtual ~Window() = default;
  virtual Display& display() = 0;
  // Keyboard bytes from the window's key events, the window's own keys
  // (full screen, screenshot) taken out; with `hold_without_focus` a window
  // without the focus holds the frame loop in pump() until it is back,
  // telling `listener` when the hold begins and ends.
  virtual std::unique_ptr<KeySource> make_keys(bool hold_without_focus, HoldListener listener) = 0;
  // The joystick found now, or nullptr.
  virtual std::unique_ptr<Joystick> open_joystick() = 0;
  // The pointer over the window's picture, or nullptr where there is none.
  virtual std::unique_ptr<Mouse> open_mouse() = 0;
  // The joystick and mouse opened may report themselves present only
  // later (a browser shows a pad once a button of it is pressed).
  virtual bool devices_appear_late() const { return false; }
  // `w` x `h` pixels of 0xAARRGGBB.
  virtual void set_icon(const uint32_t* argb, int w, int h) = 0;
  // Between frames: the pointer hides in play.
  virtual void set_in_play(bool in_play) = 0;
  // A screenshot key was pressed since the last call.
  virtual bool take_screenshot_request() = 0;
  // The player's keys and buttons, for the keys and the joystick made after.
  virtual void set_bindings(const Bindings&) {}
  // The window fills the screen now.
  virtual bool fullscreen() { return false; }
  // Its size and place on the desktop; false when it has none of its own.
  virtual bool geometry(WindowGeometry&) { return false; }
  // A line over the picture for a few seconds (never in the game's buffers).
  virtual void notice(const std::string& text) = 0;
  // Pause or go on, as the pause key does (the pad's Start in play).
  virtual void toggle_pause() = 0;
};

// nullptr with `error` set when no display can be had.
std::unique_ptr<Window> open_window(const WindowOptions& opt, std::string& error);
// Release what the machine layer still holds, after every device and the
// sound output are gone.
void close_machine();
// A start-up failure told where no terminal shows it (a game started from
// the desktop's menu): a message box, waited on until it is closed or a
// stop signal arrives. 0, or the number of the signal that ended the wait.
int show_error_box(const std::string& text);
// The same box with a second button, `accept` (the default, taken by
// Enter), beside Quit (taken by Esc); `accepted` tells which closed it.
int show_choice_box(const std::string& text, const std::string& accept, bool& accepted);

}  // namespace vs
