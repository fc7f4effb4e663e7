/*
 * Takes the program's folder from the link /proc/self/exe, cut after its last slash: /opt/vs/game
 * gives /opt/vs/.
 */
#include "platform/program.h"

#include <unistd.h>

namespace vs {

std::string program_dir() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  const std::string exe(self, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

void attach_console() {}

}  // namespace vs
