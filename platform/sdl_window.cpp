// The desktop's window: the SDL backends of platform/sdl.h behind Window.
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/sdl.h"
#include "platform/signals.h"
#include "platform/window.h"

namespace vs {

namespace {

class SdlWindow : public Window {
public:
  explicit SdlWindow(SdlDisplayPtr d) : display_(std::move(d)) {}
  Display& display() override { return as_display(*display_); }
  std::unique_ptr<KeySource> make_keys(bool hold_without_focus, HoldListener listener) override {
    return make_sdl_keys(*display_, hold_without_focus, listener, &bindings_);
  }
  std::unique_ptr<Joystick> open_joystick() override { return open_sdl_joystick(&bindings_); }
  std::unique_ptr<Mouse> open_mouse() override { return open_sdl_mouse(*display_); }
  void set_icon(const uint32_t* argb, int w, int h) override { set_window_icon(*display_, argb, w, h); }
  void set_in_play(bool in_play) override { set_window_in_play(*display_, in_play); }
  bool take_screenshot_request() override { return vs::take_screenshot_request(*display_); }
  void set_bindings(const Bindings& b) override { bindings_ = b; }
  bool fullscreen() override { return window_fullscreen(*display_); }
  bool geometry(WindowGeometry& g) override { return window_geometry(*display_, g); }
  void notice(const std::string& text) override { window_notice(*display_, text); }
  void toggle_pause() override { toggle_window_pause(*display_); }

private:
  SdlDisplayPtr display_;
  Bindings bindings_;
};

}  // namespace

std::unique_ptr<Window> open_window(const WindowOptions& opt, std::string& error) {
  SdlDisplayPtr d = open_sdl_display(opt, error);
  if (!d) return nullptr;
  return std::make_unique<SdlWindow>(std::move(d));
}

void close_machine() { sdl_quit(); }

namespace {
constexpr int BOX_ACCEPTED = 3;  // the box child's exit status for the accept button

#if defined(_WIN32)
// Windows' box is the program's own modal window; Ctrl+C on a console
// is noted and ends the program once the box is closed.
int run_box(const std::string& text, const std::string& accept, bool& accepted) {
  accepted = false;
  if (const int sig = stop_signal(); sig != 0) return sig;
  if (accept.empty()) show_sdl_error_box("vshoot", text);
  else accepted = ask_sdl_box("vshoot", text, accept, "Quit");
  return stop_signal();
}
#else
// SDL's box waits for its click in a process it forks, deaf to our stop
// signals. So the box runs in a child of ours, in a process group of its
// own with the default dispositions, and the game polls: a stop signal
// ends the whole group and comes back, so that it still ends the program.
// `accept` empty: one button; else `accepted` tells whether it was chosen.
int run_box(const std::string& text, const std::string& accept, bool& accepted) {
  accepted = false;
  if (const int sig = stop_signal(); sig != 0) return sig;
  const pid_t box = ::fork();
  if (box < 0) return 0;  // no box then; the text is on the standard error stream
  if (box == 0) {
    ::setpgid(0, 0);
    default_stop_signals();
    if (accept.empty()) show_sdl_error_box("vshoot", text);
    else if (ask_sdl_box("vshoot", text, accept, "Quit")) ::_exit(BOX_ACCEPTED);
    ::_exit(0);
  }
  ::setpgid(box, box);  // also here, so the group is there before any kill below
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(box, &status, WNOHANG);
    if (done == box) accepted = WIFEXITED(status) && WEXITSTATUS(status) == BOX_ACCEPTED;
    if (done == box || (done < 0 && errno != EINTR)) return 0;
    if (const int sig = stop_signal(); sig != 0) {
      ::kill(-box, SIGTERM);
      ::waitpid(box, &status, 0);
      return sig;
    }
    const timespec tick{0, 20'000'000};
    ::nanosleep(&tick, nullptr);
  }
}
#endif
}  // namespace

int show_error_box(const std::string& text) {
  bool accepted = false;
  return run_box(text, {}, accepted);
}

int show_choice_box(const std::string& text, const std::string& accept, bool& accepted) {
  return run_box(text, accept, accepted);
}

}  // namespace vs
