// SIGINT, SIGTERM and SIGHUP ask the run to end after the current frame,
// with the normal shut-down; the exit status is then 128 + the signal's
// number. A stop signal that was ignored when the program started stays
// ignored (nohup, a shell's background job), as shells expect. A broken
// pipe is reported by the write that met it (SIGPIPE is ignored), a file
// grown past the size limit by the write that would pass it (SIGXFSZ is
// ignored), never by the death of the process.
#pragma once

namespace vs {

// Installs the handlers: the first thing main does, so that no signal of
// the start-up is lost (SDL then keeps its own off these signals, as it
// installs them only where nothing else has).
void catch_stop_signals();
// 0, or the number of the first stop signal that arrived.
int stop_signal();
// Forget a signal that arrived (tests).
void clear_stop_signal();
// Back to the system's default for the stop signals (they end the process),
// for a child process that must not outlive a signal.
void default_stop_signals();

}  // namespace vs
