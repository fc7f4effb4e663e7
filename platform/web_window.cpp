// The browser page behind Window: its canvas, keys, gamepads and pointer.
#include <emscripten.h>

#include "platform/web.h"
#include "platform/window.h"

// The pointer hides over the canvas in play (platform/web/page.js).
// clang-format off
EM_JS(void, page_set_in_play, (int in_play), { Module.page.setInPlay(in_play !== 0); });
EM_JS(void, page_toggle_pause, (), { Module.page.togglePause(); });
// The page shows notices where it has a place for them.
EM_JS(void, page_notice, (const char* text), {
  if (Module.page.notice) Module.page.notice(UTF8ToString(text));
});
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
  bool devices_appear_late() const override { return true; }
  // The page's icon and screenshots are the browser's.
  void set_icon(const uint32_t*, int, int) override {}
  void set_in_play(bool in_play) override { page_set_in_play(in_play); }
  bool take_screenshot_request() override { return false; }
  void notice(const std::string& text) override { page_notice(text.c_str()); }
  void toggle_pause() override { page_toggle_pause(); }

private:
  std::unique_ptr<Display> display_;
};

}  // namespace

std::unique_ptr<Window> open_window(const WindowOptions&, std::string&) { return std::make_unique<WebWindow>(); }

void close_machine() {}

int show_error_box(const std::string&) { return 0; }  // the page shows the standard error stream itself
int show_choice_box(const std::string&, const std::string&, bool& accepted) {
  accepted = false;
  return 0;
}

}  // namespace vs
