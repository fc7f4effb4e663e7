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

#include "platform/wakeup_pacing.h"
#include "shell/options.h"
#include "shell/session.h"
#include "sound/sblib.h"

// The page keeps the time the game's frames took, for measurements.
// clang-format off
EM_JS(void, page_frames_ran, (int frames, double ms), { Module.page.framesRan(frames, ms); });
EM_JS(int, page_paused, (), { return Module.page.paused() ? 1 : 0; });
// clang-format on

namespace {

struct WebRun {
  explicit WebRun(vs::Options o) : session(std::move(o)) {}
  vs::Session session;
  vs::WakeupPacer pacer;
  bool paused = false;
};

void report_exit(int status) {
  std::fflush(stderr);
  std::printf("vshoot: exit %d\n", status);
  std::fflush(stdout);
}

// One animation frame of the page: run every game frame now due on the
// 60 Hz clock, then show the last one's picture (one conversion and one
// draw, however many frames ran).
EM_BOOL tick(double now, void* user) {
  auto* run = static_cast<WebRun*>(user);
  // A pause holds the game as a hidden tab does: no frame runs, the sound
  // waits, and the pacer carries on from where it was afterwards.
  const bool paused = page_paused() != 0;
  if (paused != run->paused) vs::sb_pause_output(run->session.game().sound.sb, paused);
  run->paused = paused;
  if (paused) return EM_TRUE;
  const int due = run->pacer.due(now);
  const double start = emscripten_get_now();
  for (int n = 0; n < due; ++n) {
    if (!run->session.frame()) {
      run->session.show_latest();  // the frame in which the program ends is still shown
      run->session.shutdown();
      report_exit(run->session.exit_status());
      std::unique_ptr<WebRun> done(run);  // the page's loop owned it until now
      return EM_FALSE;
    }
  }
  run->session.show_latest();
  if (due > 0) page_frames_ran(due, emscripten_get_now() - start);
  return EM_TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  vs::Options opt;
  std::string text;
  // A bad query shows its one line; the desktop's usage would only confuse.
  if (const vs::Parse p = vs::parse_options(argc, argv, opt, text); p != vs::Parse::run) {
    const int status = vs::answer_command_line(p, text, false);
    report_exit(status);
    return status;
  }
  opt.get_pack.clear();  // a visitor of the site gets no pack to make
  auto run = std::make_unique<WebRun>(std::move(opt));
  if (const int status = run->session.startup(); status != 0) {
    report_exit(status);
    return status;
  }
  emscripten_request_animation_frame_loop(tick, run.release());
  return 0;
}
