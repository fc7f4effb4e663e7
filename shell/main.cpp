// vshoot: entry. The command line is read first; a bad one stops here with
// status 2 before anything else happens.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "platform/printable.h"
#include "platform/signals.h"
#include "shell/datasearch.h"
#include "shell/options.h"
#include "shell/session.h"

namespace {
// The program's folder, with its '/' ("" when unknown).
std::string program_dir() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  const std::string exe(self, static_cast<size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}
}  // namespace

namespace {
int run_game(int argc, char** argv) {
  vs::Options opt;
  std::string text;
  if (const vs::Parse p = vs::parse_options(argc, argv, opt, text); p != vs::Parse::run)
    return vs::answer_command_line(p, p == vs::Parse::exit_usage ? vs::printable(text) : text, true);
  // An installed game has its free pack beside the program's folder, and
  // the generator in that folder; the default hint is a source tree's.
  const std::string bin = program_dir();
  std::string pack = bin.empty() ? std::string() : bin + VSHOOT_PACK_FROM_BIN;
  if (std::error_code ec; pack.empty() || !std::filesystem::is_directory(pack, ec)) pack.clear();
  if (!pack.empty()) opt.get_pack = "get the free pack: \"" + bin + "mkdata DIR\", then \"vshoot --data DIR\"";
  if (opt.data.empty()) {
    const vs::DataSearch found = vs::find_data_dir(pack);
    opt.data = found.dir;
    opt.data_searched = found.searched;
  }
  if (const std::string clash = vs::clashing_outputs(opt); !clash.empty())
    return vs::answer_command_line(vs::Parse::exit_usage, vs::printable(clash), true);
  vs::Session session(opt);
  return session.run();
}
}  // namespace

int main(int argc, char** argv) {
  // First of all, so that a stop signal of the start-up is never lost.
  vs::catch_stop_signals();
  // Short memory outside the start-up's steps (which report their own):
  // one line, exit 1, never an abort. The frame loop allocates nothing.
  try {
    return run_game(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("vshoot: not enough memory to run the game\n", stderr);
    return 1;
  }
}
