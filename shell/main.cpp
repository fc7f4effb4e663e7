// vshoot: entry. The command line is read first; a bad one stops here with
// status 2 before anything else happens.
#include <cstdio>

#include "platform/signals.h"
#include "shell/options.h"
#include "shell/session.h"

int main(int argc, char** argv) {
  vs::Options opt;
  std::string text;
  switch (vs::parse_options(argc, argv, opt, text)) {
    case vs::Parse::exit_ok:
      std::fputs(text.c_str(), stdout);
      return 0;
    case vs::Parse::exit_usage:
      std::fprintf(stderr, "vshoot: %s\n%s", text.c_str(), vs::usage_text().c_str());
      return 2;
    case vs::Parse::run:
      break;
  }
  vs::catch_stop_signals();
  vs::Session session(opt);
  return session.run();
}
