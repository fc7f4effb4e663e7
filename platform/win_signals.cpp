// Windows has no stop signals; its console sends events instead. Ctrl+C and
// Ctrl+Break ask the run to end as SIGINT does (status 130), the closing of
// the console window, a log-off and a shut-down as SIGHUP and SIGTERM do,
// each after the current frame with the normal shut-down. The window's own
// close button is an SDL_QUIT event, the player's quit. For the closing
// events the system ends the process once the handler returns, so the
// handler waits there (the system allows a few seconds) while the frame loop
// finishes the run and exits. Under Wine a Unix SIGINT reaches the program
// as the exception CONTROL_C_EXIT instead, taken here the same way.
#include "platform/signals.h"

#include <windows.h>

#include <csignal>

namespace vs {
namespace {

constexpr int SIGNAL_HUP = 1;  // the numbers of the POSIX signals, for the exit status
constexpr int SIGNAL_INT = 2;
constexpr int SIGNAL_TERM = 15;

volatile LONG g_stop_signal = 0;

BOOL WINAPI on_console_event(DWORD event) {
  int sig = 0;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: sig = SIGNAL_INT; break;
    case CTRL_CLOSE_EVENT: sig = SIGNAL_HUP; break;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: sig = SIGNAL_TERM; break;
    default: return FALSE;
  }
  InterlockedCompareExchange(&g_stop_signal, sig, 0);
  if (sig != SIGNAL_INT) Sleep(INFINITE);  // the process ends when the run has ended
  return TRUE;
}

LONG WINAPI on_exception(EXCEPTION_POINTERS* e) {
  if (e->ExceptionRecord->ExceptionCode != CONTROL_C_EXIT) return EXCEPTION_CONTINUE_SEARCH;
  InterlockedCompareExchange(&g_stop_signal, SIGNAL_INT, 0);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

void catch_stop_signals() {
  SetConsoleCtrlHandler(on_console_event, TRUE);
  AddVectoredExceptionHandler(1, on_exception);
}

int stop_signal() { return static_cast<int>(InterlockedCompareExchange(&g_stop_signal, 0, 0)); }

void clear_stop_signal() { InterlockedExchange(&g_stop_signal, 0); }

void default_stop_signals() { SetConsoleCtrlHandler(on_console_event, FALSE); }

}  // namespace vs
