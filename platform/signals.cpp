#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

namespace vs {
namespace {

// The one piece of state a signal handler may write: a process-wide flag,
// read by the frame loop once per frame and by every wait for an output.
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void on_stop_signal(int sig) {
  if (g_stop_signal == 0) g_stop_signal = sig;
}

}  // namespace

void catch_stop_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  // Interrupted calls restart: what may wait on another process (a FIFO's
  // open, a write into a full pipe) waits in poll(), which a signal always
  // ends, and looks at the flag.
  sa.sa_flags = SA_RESTART;
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // Ignored on entry stays ignored: nohup ignores SIGHUP, a shell starts
    // its background jobs with SIGINT ignored, and both expect it to hold.
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

int stop_signal() { return g_stop_signal; }

void clear_stop_signal() { g_stop_signal = 0; }

void default_stop_signals() {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == on_stop_signal) std::signal(sig, SIG_DFL);
  }
}

}  // namespace vs
