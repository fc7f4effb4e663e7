// The browser page behind Window: its canvas, keys, gamepads and pointer.
#include "platform/web.h"
#include "platform/window.h"

namespace vs {

namespace {

class WebWindow : public Window {
public:
  WebWindow() : display_(open_web_display()) {}
  Display& display() override { return *display_; }
  std::unique_ptr<KeySource> make_keys() override { return make_web_keys(); }
  std::unique_ptr<Joystick> open_joystick() override { return open_web_joystick(); }
  std::unique_ptr<Mouse> open_mouse() override { return open_web_mouse(); }

private:
  std::unique_ptr<Display> display_;
};

}  // namespace

std::unique_ptr<Window> open_window(const WindowOptions&, std::string&) { return std::make_unique<WebWindow>(); }

void close_machine() {}

}  // namespace vs
