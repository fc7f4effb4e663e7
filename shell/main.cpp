// vshoot: entry. The command line is read first; a bad one stops here with
// status 2 before anything else happens.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/printable.h"
#include "platform/program.h"
#include "platform/signals.h"
#include "shell/datasearch.h"
#include "shell/options.h"
#include "shell/session.h"
#include "shell/settingsfile.h"

namespace {
bool same_dir(const std::string& a, const std::string& b) {
  std::error_code ec;
  return !a.empty() && std::filesystem::equivalent(a, b, ec);
}

bool is_dir(const std::string& d) {
  std::error_code ec;
  return !d.empty() && std::filesystem::is_directory(d, ec);
}

#if !defined(_WIN32)
// The installed generator as the player types it: its bare name when the
// game's folder is on PATH, else its full path.
std::string installed_generator(const std::string& bin) {
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path != nullptr ? path : ""; !rest.empty();) {
    const size_t colon = rest.find(':');
    if (same_dir(std::string(rest.substr(0, colon)), bin)) return "vshoot-mkdata";
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return bin + "vshoot-mkdata";
}
#endif

int run_game(int argc, char** argv) {
  vs::Options opt;
  // Run from its build tree, the game takes the pack that scripts/play.sh
  // makes beside it for the installed one; an installed game has its free
  // pack beside its program folder and names its own generator.
  const std::string bin = vs::program_dir();
  const bool build_tree = same_dir(bin, VSHOOT_BUILD_DIR);
  std::string pack = build_tree ? bin + "datapack" : bin.empty() ? std::string() : bin + VSHOOT_PACK_FROM_BIN;
  if (!is_dir(pack)) pack.clear();
  if (!build_tree && !bin.empty()) {
#if defined(_WIN32)
    // The game's zip holds the pack in data\ beside vshoot.exe, and no generator.
    opt.get_pack = "the free pack is the folder \"data\" beside vshoot.exe in the game's zip: unpack the whole zip";
#else
    opt.generator = installed_generator(bin);
    opt.get_pack = "get the free pack: \"" + opt.generator + " DIR\", then \"vshoot --data DIR\"";
#endif
  }
  std::string text;
  if (const vs::Parse p = vs::options_with_settings(argc, argv, opt, text); p != vs::Parse::run)
    return vs::answer_command_line(p, p == vs::Parse::exit_usage ? vs::printable(text) : text, true);
  for (const std::string& problem : opt.notices) std::fprintf(stderr, "vshoot: %s\n", vs::printable(problem).c_str());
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
  vs::attach_console();
  // Short memory outside the start-up's steps (which report their own):
  // one line, exit 1, never an abort. The frame loop allocates nothing.
  try {
    return run_game(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("vshoot: not enough memory to run the game\n", stderr);
    return 1;
  }
}
