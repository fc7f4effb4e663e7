// The option table and its parser: every entry takes both spellings of
// its value, bad values and unknown options are one-line usage errors, and
// the docs around the program (README, the page's query) name only
// options the table has.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "shell/options.h"

namespace vs {
namespace {

// Puts a program name in front, as in a real argv, so the cases list only the options. Fields
// already set in o stay unless the arguments change them, so tests that compare results pass a new
// Options.
Parse parse(std::vector<const char*> args, Options& o, std::string& out) {
  args.insert(args.begin(), "vshoot");
  return parse_options(static_cast<int>(args.size()), args.data(), o, out);
}

// The fields the options set, in one line, to compare two parses.
std::string described(const Options& o) {
  std::ostringstream s;
  // EveryValueTakesBothSpellings sees only what is printed here, so an option whose field is left
  // out would fail there as having changed nothing. An unset latency prints as -1, outside the
  // accepted 0 to 1000, and so differs from an explicit 0.
  s << o.data << '|' << o.headless << o.frames << '|' << o.replay << '|' << o.record << '|' << o.trace << '|'
    << o.audio_out << '|' << o.scale << o.fullscreen << static_cast<int>(o.scaling) << o.vsync << o.no_pause
    << o.nosound << geometry_text(o.geometry) << o.audio_latency.value_or(-1) << static_cast<int>(o.lang)
    << o.audio_rate << '|' << o.config;
  for (const ShotRequest& r : o.shots) s << '|' << r.frame << ':' << r.file;
  return s.str();
}

// A value each kind of entry takes.
std::string sample_value(const OptionDoc& d) {
  // The parser refuses a --data that is not an existing directory, so a made-up name would not do.
  if (std::string(d.name) == "--data") return "/";
  if (std::string(d.name) == "--geometry") return "800x600+10+-20";
  switch (d.kind) {
    // The sample has to be valid and also differ from the default, or the test could not tell that
    // the option had any effect. The same holds for the last choice below.
    case OptionArg::number: return std::to_string(d.max);
    case OptionArg::choice: return d.choices.back();
    // The second equals sign is deliberate: in --shot=7:x=y.png only the first one may separate
    // name from value.
    case OptionArg::shot: return "7:x=y.png";
    default: return "name";
  }
}

TEST(OptionTable, EveryEntryIsWellFormed) {
  std::set<std::string> names;
  for (const OptionDoc& d : option_table()) {
    const std::string name = d.name;
    EXPECT_EQ(name.rfind("--", 0), 0u) << name;
    EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
    // An option has a value name for messages and the README exactly when it takes a value.
    EXPECT_EQ(d.arg == nullptr, d.kind == OptionArg::none) << name;
    EXPECT_NE(d.set, nullptr) << name;
    EXPECT_EQ(d.kind == OptionArg::choice, !d.choices.empty()) << name;
    if (d.kind == OptionArg::number) {
      EXPECT_LE(d.min, d.max) << name;
    }
    // Lookup works on the name without its dashes. Comparing addresses requires option_table() to
    // hand out the same entries each time, and catches a lookup that stops at a different entry.
    EXPECT_EQ(find_option_named(name.substr(2)), &d) << name;
  }
}

// --opt=value is the same as --opt value, for every option with a value.
TEST(OptionTable, EveryValueTakesBothSpellings) {
  for (const OptionDoc& d : option_table()) {
    if (d.kind == OptionArg::none) continue;
    const std::string value = sample_value(d), joined = std::string(d.name) + "=" + value;
    Options apart, together;
    std::string out;
    // A separate Options for each spelling, so neither parse can hide a field the other one
    // missed.
    ASSERT_EQ(parse({d.name, value.c_str()}, apart, out), Parse::run) << d.name << ": " << out;
    ASSERT_EQ(parse({joined.c_str()}, together, out), Parse::run) << joined << ": " << out;
    EXPECT_EQ(described(apart), described(together)) << d.name;
    EXPECT_NE(described(apart), described(Options{})) << d.name << " changed nothing";
  }
}

TEST(OptionTable, BadCommandLinesNameTheirProblemInOneLine) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // Each text is a fragment to be found in the message, so the short ones check just the part that
  // matters. Names and choices are case-sensitive, numbers take no sign or trailing space, and a
  // valid option in front does not hide a bad one behind it.
  const Case cases[] = {
      {{"--bogus"}, "unknown option: --bogus"},
      {{"-x"}, "unknown option: -x"},
      {{"headless"}, "unknown option: headless"},
      {{"--Scale", "2"}, "unknown option: --Scale"},
      {{"--scale=2", "--nope=3"}, "unknown option: --nope=3"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--help=1"}, "--help takes no value"},
      {{"--frames"}, "--frames needs an argument (N)"},
      {{"--config"}, "--config needs an argument (FILE)"},
      {{"--frames="}, "--frames: \"\" is not a whole number of 1 or more"},
      {{"--frames=0"}, "of 1 or more"},
      {{"--frames", "1e3"}, "of 1 or more"},
      {{"--frames", "9999999999"}, "of 1 or more"},  // no overflow into a small number
      {{"--scale=9"}, "--scale: \"9\" is not a whole number from 1 to 8"},
      {{"--scale", "+2"}, "from 1 to 8"},
      {{"--audio-latency=1001"}, "--audio-latency: \"1001\" is not a whole number from 0 to 1000"},
      {{"--audio-rate", "8000"}, "--audio-rate: \"8000\" is not 5000, 11000, 22050, 44100 or 48000"},
      {{"--audio-rate=44100 "}, "is not 5000"},
      {{"--scaling=Sharp"}, "--scaling: \"Sharp\" is not sharp, integer or stretch"},
      {{"--lang="}, "--lang: \"\" is not ko or en"},
      {{"--config="}, "--config: the name is empty"},
      {{"--replay", ""}, "--replay: the name is empty"},
      {{"--shot=5"}, "--shot: \"5\" is not N:FILE"},
      {{"--shot", "0:f.png"}, "is not N:FILE"},
      {{"--data=/nonexistent-vshoot-data"}, "--data: \"/nonexistent-vshoot-data\" is not a directory"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string out;
    EXPECT_EQ(parse(c.args, o, out), Parse::exit_usage) << c.args[0];
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args[0] << ": " << out;
    EXPECT_EQ(out.find('\n'), std::string::npos) << out;
  }
}

TEST(OptionTable, AudioRateAndConfig) {
  Options o;
  std::string out;
  ASSERT_EQ(parse({}, o, out), Parse::run);
  EXPECT_EQ(o.audio_rate, 5000) << "the original's rate unless asked";
  EXPECT_TRUE(o.config.empty());
  for (const int rate : {5000, 11000, 22050, 44100, 48000}) {
    Options p;
    const std::string arg = std::to_string(rate);
    ASSERT_EQ(parse({"--audio-rate", arg.c_str()}, p, out), Parse::run) << out;
    EXPECT_EQ(p.audio_rate, rate);
  }
  ASSERT_EQ(parse({"--config", "my.conf"}, o, out), Parse::run);
  EXPECT_EQ(o.config, "my.conf");
}

TEST(OptionTable, WindowGeometry) {
  struct Case {
    const char* text;
    bool ok;
    WindowGeometry g;
  };
  // Width and height must lie within 320x240 and 5120x3840, both included. A position needs both
  // numbers, each introduced by a plus even when negative: +-1920+0 is x -1920, while -10-20 is
  // refused.
  const Case cases[] = {
      {"640x480", true, {640, 480, false, 0, 0}},
      {"1280x960+100+50", true, {1280, 960, true, 100, 50}},
      {"800x600+-1920+0", true, {800, 600, true, -1920, 0}},  // a display left of the first
      {"320x240", true, {320, 240}},
      {"5120x3840", true, {5120, 3840}},
      {"319x240", false, {}},
      {"640x5000", false, {}},
      {"640x", false, {}},
      {"x480", false, {}},
      {"640X480", false, {}},
      {"640x480+10", false, {}},
      {"640x480+10+20+30", false, {}},
      {"640x480-10-20", false, {}},
      {"9999999640x480", false, {}},
      {" 640x480", false, {}},
  };
  for (const Case& c : cases) {
    Options o;
    std::string out;
    const std::string arg = std::string("--geometry=") + c.text;
    ASSERT_EQ(parse({arg.c_str()}, o, out), c.ok ? Parse::run : Parse::exit_usage) << c.text << ": " << out;
    // A refused geometry has no result to compare, so those cases check only the exit code.
    if (c.ok) {
      EXPECT_EQ(geometry_text(o.geometry), geometry_text(c.g)) << c.text;
    }
  }
}

// --help and --version answer at once: what follows them is not read.
TEST(OptionTable, HelpAndVersionEndTheParse) {
  Options o;
  std::string out;
  EXPECT_EQ(parse({"--help", "--bogus"}, o, out), Parse::exit_ok);
  EXPECT_NE(out.find("usage: vshoot"), std::string::npos);
  // Read on its own, --frames would be an error for want of its argument.
  EXPECT_EQ(parse({"--version", "--frames"}, o, out), Parse::exit_ok);
  // The order decides: the unknown option comes first and ends the parse before --help is reached.
  EXPECT_EQ(parse({"--bogus", "--help"}, o, out), Parse::exit_usage);
}

// Reads from the source tree, which must therefore be present when the tests run. A file that
// cannot be opened gives an empty string, which the callers check for.
std::string source_file(const char* path) {
  std::ifstream in(std::string(VSHOOT_SOURCE_DIR) + "/" + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The README's option table lists each option of the table once, with the
// value it takes ("--scale N"), and nothing else.
TEST(OptionTable, ReadmeTableMatches) {
  const std::string readme = source_file("README.md");
  ASSERT_FALSE(readme.empty());
  std::set<std::string> listed;
  // Takes the first cell of a table row that begins with a backquoted option; the whole line has
  // to match, up to the closing bar.
  const std::regex row(R"(^\| (`--.*?) \|.*\|$)");
  // Picks out each backquoted option in that cell, as there may be more than one. It yields
  // "--scale N" or a bare "--headless"; value names may hold only capitals and colons, as in
  // N:FILE.
  const std::regex cell("`(--[a-z-]+(?: [A-Z:]+)?)`");
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    // A named copy, because the iterators below keep pointing into the string they search.
    const std::string first = m[1];
    for (std::sregex_iterator it(first.begin(), first.end(), cell), end; it != end; ++it)
      EXPECT_TRUE(listed.insert((*it)[1]).second) << "twice: " << (*it)[1];
  }
  std::set<std::string> table;
  // Builds the same spelling as the README, so comparing the two sets finds options missing on
  // either side as well as a wrong value name.
  for (const OptionDoc& d : option_table()) table.insert(std::string(d.name) + (d.arg ? std::string(" ") + d.arg : ""));
  EXPECT_EQ(listed, table);
}

// The page turns its query into a command line: every option it passes is
// one of the table's.
TEST(OptionTable, PageQueryMapUsesTableOptions) {
  const std::string page = source_file("platform/web/page.js");
  ASSERT_FALSE(page.empty());
  // Finds only names written as a quoted literal right after args.push(, whether or not a value
  // follows.
  const std::regex passed(R"(args\.push\('(--[a-z-]+)')");
  int found = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), passed), end; it != end; ++it, ++found)
    EXPECT_NE(find_option_named(std::string((*it)[1]).substr(2)), nullptr) << (*it)[1];
  // Without this the test would pass with nothing checked if the page came to build its arguments
  // in another way.
  EXPECT_GT(found, 0) << "the page's query map was not found";
}

}  // namespace
}  // namespace vs
