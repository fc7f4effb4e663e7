// The browser page behind Window: its canvas, keys, gamepads and pointer.
#include <emscripten.h>

#include "platform/web.h"
#include "platform/window.h"

// The pointer hides over the canvas in play (platform/web/page.js).
// clang-format off
EM_JS(void, page_set_in_play, (int in_play), { Module.page.setInPlay(in_play !== 0); });
// clang-format on

namespace vs {

namespace {

class WebWindow : public Window {
public:
  WebWindow() : display_(open_web_display()) {}
  Display& display() override { return *display_; }
  // A page keeps running without the focus (a hidden tab gets no
  // animation frames, which holds the game); held keys are released.
  std::unique_ptr<KeySource> make_keys(bool, HoldListener) override { return make_web_keys(); }
  std::unique_ptr<Joystick> open_joystick() override { return open_web_joystick(); }
  std::unique_ptr<Mouse> open_mouse() override { return open_web_mouse(); }
  // The page's icon and screenshots are the browser's.
  void set_icon(const uint32_t*, int, int) override {}
  void set_in_play(bool in_play) override { page_set_in_play(in_play); }
  bool take_screenshot_request() override { return false; }
  // The page draws the canvas itself; marks over it would be the page's.
  void set_overlay(Overlay*) override {}

private:
  std::unique_ptr<Display> display_;
};

}  // namespace

std::unique_ptr<Window> open_window(const WindowOptions&, std::string&) { return std::make_unique<WebWindow>(); }

void close_machine() {}

int show_error_box(const std::string&) { return 0; }  // the page shows the standard error stream itself

}  // namespace vs
