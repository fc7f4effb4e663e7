// vshoot in a browser: the entry of the WebAssembly build. The page turns
// its URL query into the desktop's command line (platform/web/page.js) and
// fetches the data files into the virtual file system before main runs;
// main starts a session as the desktop does and hands the frame loop to
// the page's animation frames. When the run ends, the line "vshoot: exit N"
// goes to the console with the status the desktop build would give.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "shell/options.h"
#include "shell/session.h"

// The page keeps the time the game's frames took, for measurements.
// clang-format off
EM_JS(void, page_frames_ran, (int frames, double ms), { Module.page.framesRan(frames, ms); });
// clang-format on

namespace {

// The frame clock's period, in the page's milliseconds.
constexpr double FRAME_MS = 1000.0 / 60.0;
// Behind by more than this (a hidden tab, a stall), the game holds still
// and carries on where it was instead of racing to catch up, like the
// desktop's window.
constexpr double MAX_LAG_MS = 100.0;
// At most this many frames in one animation frame while catching up.
constexpr int MAX_FRAMES_PER_CALL = 4;

struct WebRun {
  explicit WebRun(vs::Options o) : session(std::move(o)) {}
  vs::Session session;
  double origin = -1;  // page time of frame 1
  long frames = 0;     // frames run so far
};

void report_exit(int status) {
  std::fflush(stderr);
  std::printf("vshoot: exit %d\n", status);
  std::fflush(stdout);
}

// One animation frame of the page: run every game frame now due on the
// 60 Hz clock, so a 120 Hz or 144 Hz display still gets 60 game frames a
// second. A frame counts as due half a period early, so that the jitter of
// a 60 Hz display's animation frames never skips or doubles one.
EM_BOOL tick(double now, void* user) {
  auto* run = static_cast<WebRun*>(user);
  if (run->origin < 0 || now - (run->origin + run->frames * FRAME_MS) > MAX_LAG_MS)
    run->origin = now - run->frames * FRAME_MS;
  const double start = emscripten_get_now();
  int n = 0;
  for (; n < MAX_FRAMES_PER_CALL && run->frames < (now - run->origin) / FRAME_MS + 0.5; ++n) {
    ++run->frames;
    if (!run->session.frame()) {
      run->session.shutdown();
      report_exit(run->session.exit_status());
      std::unique_ptr<WebRun> done(run);  // the page's loop owned it until now
      return EM_FALSE;
    }
  }
  if (n > 0) page_frames_ran(n, emscripten_get_now() - start);
  return EM_TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  vs::Options opt;
  std::string text;
  switch (vs::parse_options(argc, argv, opt, text)) {
    case vs::Parse::exit_ok:
      std::fputs(text.c_str(), stdout);
      report_exit(0);
      return 0;
    case vs::Parse::exit_usage:
      std::fprintf(stderr, "vshoot: %s\n", text.c_str());
      report_exit(2);
      return 2;
    case vs::Parse::run:
      break;
  }
  auto run = std::make_unique<WebRun>(std::move(opt));
  if (const int status = run->session.startup(); status != 0) {
    report_exit(status);
    return status;
  }
  emscripten_request_animation_frame_loop(tick, run.release());
  return 0;
}
