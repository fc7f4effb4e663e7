// The desktop's window: the SDL backends of platform/sdl.h behind Window.
#include "platform/sdl.h"
#include "platform/window.h"

namespace vs {

namespace {

class SdlWindow : public Window {
public:
  explicit SdlWindow(SdlDisplayPtr d) : display_(std::move(d)) {}
  Display& display() override { return as_display(*display_); }
  std::unique_ptr<KeySource> make_keys(bool hold_without_focus, HoldListener listener) override {
    return make_sdl_keys(*display_, hold_without_focus, listener);
  }
  std::unique_ptr<Joystick> open_joystick() override { return open_sdl_joystick(); }
  std::unique_ptr<Mouse> open_mouse() override { return open_sdl_mouse(*display_); }
  void set_icon(const uint32_t* argb, int w, int h) override { set_window_icon(*display_, argb, w, h); }
  void set_in_play(bool in_play) override { set_window_in_play(*display_, in_play); }
  bool take_screenshot_request() override { return vs::take_screenshot_request(*display_); }

private:
  SdlDisplayPtr display_;
};

}  // namespace

std::unique_ptr<Window> open_window(const WindowOptions& opt, std::string& error) {
  SdlDisplayPtr d = open_sdl_display(opt, error);
  if (!d) return nullptr;
  return std::make_unique<SdlWindow>(std::move(d));
}

void close_machine() { sdl_quit(); }

void show_error_box(const std::string& text) { show_sdl_error_box("vshoot", text); }

}  // namespace vs
