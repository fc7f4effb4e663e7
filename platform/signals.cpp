#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

namespace vs {
namespace {

// The one piece of state a signal handler may write: a process-wide flag,
// read by the frame loop once per frame.
volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void on_stop_signal(int sig) {
  if (g_stop_signal == 0) g_stop_signal = sig;
}

}  // namespace

void catch_stop_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;  // a write in progress completes; the loop ends after the frame
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // A hang-up that the parent set to be ignored stays ignored: that is what
    // nohup asks for. SIGINT is caught even when ignored on entry, since a
    // script's background job starts with it ignored and still expects
    // Ctrl+C or kill -INT to end the run.
    struct sigaction old {};
    if (sig == SIGHUP && sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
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
