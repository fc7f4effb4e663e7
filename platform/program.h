// The program's own place and its console, where the system differs.
#pragma once

#include <string>

namespace vs {

// The folder of the running program, ending in its separator ("" when it
// cannot be told).
std::string program_dir();
// On Windows, a program of the windows subsystem has no console: when it
// was started from one, its standard streams are joined to it (those not
// already sent to a file or a pipe), so the command line prints there.
// Nothing to do elsewhere.
void attach_console();

}  // namespace vs
