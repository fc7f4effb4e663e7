// The desktop's window: the SDL backends of platform/sdl.h behind Window.
#include "platform/sdl.h"
#include "platform/window.h"

namespace vs {

namespace {

class SdlWindow : public Window {
public:
  explicit SdlWindow(SdlDisplayPtr d) : display_(std::move(d)) {}
  Display& display() override { return as_display(*display_); }
  std::unique_ptr<KeySource> make_keys() override { return make_sdl_keys(); }
  std::unique_ptr<Joystick> open_joystick() override { return open_sdl_joystick(); }
  std::unique_ptr<Mouse> open_mouse() override { return open_sdl_mouse(*display_); }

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

}  // namespace vs
