// vshoot: entry. The command line is read first; a bad one stops here with
// status 2 before anything else happens.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/program.h"
#include "platform/signals.h"
#include "shell/datasearch.h"
#include "shell/options.h"
#include "shell/session.h"

int main(int argc, char** argv) {
  vs::attach_console();
  vs::Options opt;
  std::string text;
  if (const vs::Parse p = vs::parse_options(argc, argv, opt, text); p != vs::Parse::run)
    return vs::answer_command_line(p, text, true);
  vs::catch_stop_signals();
  // An installed game has its free pack beside the program's folder, and
  // the generator in that folder; the default hint is a source tree's.
  const std::string bin = vs::program_dir();
  std::string pack = bin.empty() ? std::string() : bin + VSHOOT_PACK_FROM_BIN;
  if (std::error_code ec; pack.empty() || !std::filesystem::is_directory(pack, ec)) pack.clear();
#if defined(_WIN32)
  // The game's zip holds the pack in data\ beside vshoot.exe, and no generator.
  opt.get_pack = "the free pack is the folder \"data\" beside vshoot.exe in the game's zip: unpack the whole zip";
#else
  if (!pack.empty()) opt.get_pack = "get the free pack: \"" + bin + "mkdata DIR\", then \"vshoot --data DIR\"";
#endif
  if (opt.data.empty()) {
    const vs::DataSearch found = vs::find_data_dir(pack);
    opt.data = found.dir;
    opt.data_searched = found.searched;
  }
  if (const std::string clash = vs::clashing_outputs(opt); !clash.empty())
    return vs::answer_command_line(vs::Parse::exit_usage, clash, true);
  vs::Session session(opt);
  return session.run();
}
