// Finding the data: names in any case, as copied from DOS media, and the
// search order without --data (current folder, the user's data folder,
// the installed pack).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data_dir.h"
#include "resources/datafiles.h"
#include "shell/datasearch.h"
#include "shell/session.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A headless run of a few frames: its status and the last trace line.
std::pair<int, std::string> run(const std::string& dir, const std::string& trace) {
  Options o;
  o.headless = true;
  o.data = dir;
  o.frames = 5;
  o.trace = trace;
  testing::internal::CaptureStderr();
  int status = 0;
  {
    Session s(o);
    status = s.run();
  }
  testing::internal::GetCapturedStderr();
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  return {status, last};
}

TEST(DataFiles, NamesInAnyCaseAreFound) {
  const std::string dir = test::fixture_data("upper-case");
  ASSERT_FALSE(dir.empty());
  const auto [status, plain] = run(dir, dir + "/plain.trace");
  ASSERT_EQ(status, 0);
  for (const char* name : DATA_FILES) fs::rename(fs::path(dir) / name, fs::path(dir) / upper(name));
  EXPECT_EQ(data_file_path(dir, "gpics.pcx"), dir + "/GPICS.PCX");
  EXPECT_EQ(data_file_path(dir, "HANGUL.FNT"), dir + "/HANGUL.FNT");
  EXPECT_EQ(data_file_path(dir, "none.pcx"), dir + "/none.pcx") << "a missing file keeps its own name";
  EXPECT_TRUE(holds_data_files(dir));
  const auto [ustatus, shouted] = run(dir, dir + "/upper.trace");
  EXPECT_EQ(ustatus, 0) << "the game did not start on upper-case names";
  EXPECT_EQ(shouted, plain);
  // The exact name wins over another case.
  fs::copy_file(fs::path(dir) / "GPICS.PCX", fs::path(dir) / "gpics.pcx");
  EXPECT_EQ(data_file_path(dir, "gpics.pcx"), dir + "/gpics.pcx");
}

// Runs the search from inside `cwd` with the given XDG_DATA_HOME and HOME.
DataSearch search_from(const fs::path& cwd, const std::string& xdg, const std::string& home,
                       const std::string& installed) {
  const fs::path back = fs::current_path();
  fs::current_path(cwd);
  const char* old_xdg = std::getenv("XDG_DATA_HOME");
  const char* old_home = std::getenv("HOME");
  const std::string saved_xdg = old_xdg ? old_xdg : "", saved_home = old_home ? old_home : "";
  if (xdg.empty()) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  DataSearch s = find_data_dir(installed);
  if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
  fs::current_path(back);
  return s;
}

TEST(DataFiles, SearchOrderWithoutDataOption) {
  const fs::path base = test::fresh_dir("data-search");
  const std::string pack = test::fixture_data("data-search-pack");
  ASSERT_FALSE(pack.empty());
  for (const char* d : {"empty", "home/.local/share", "xdg", "installed"}) fs::create_directories(base / d);
  const auto fill = [&](const fs::path& to) {
    fs::create_directories(to);
    for (const char* name : DATA_FILES) fs::copy_file(fs::path(pack) / name, to / name);
  };
  const std::string home = (base / "home").string(), xdg = (base / "xdg").string(),
                    installed = (base / "installed").string();
  const fs::path empty = base / "empty";

  // Nothing anywhere: the current folder, every place named.
  DataSearch s = search_from(empty, xdg, home, installed);
  EXPECT_EQ(s.dir, "");
  EXPECT_EQ(s.searched, (std::vector<std::string>{".", xdg + "/vshoot", installed}));
  // None complete: the fullest, so that the file named missing is missing
  // there (an installed pack that lost one file, a current folder with one).
  fill(installed);
  fs::remove(fs::path(installed) / "tile.map");
  fs::copy_file(fs::path(pack) / "gpics.pcx", empty / "gpics.pcx");
  EXPECT_EQ(search_from(empty, xdg, home, installed).dir, installed);
  fs::remove(fs::path(installed) / "gpics.pcx");
  EXPECT_EQ(search_from(empty, xdg, home, installed).dir, installed) << "16 against 1";
  fs::copy_file(fs::path(pack) / "gpics.pcx", fs::path(installed) / "gpics.pcx");
  fs::remove(empty / "gpics.pcx");
  // The installed pack.
  fs::copy_file(fs::path(pack) / "tile.map", fs::path(installed) / "tile.map");
  EXPECT_EQ(search_from(empty, xdg, home, installed).dir, installed);
  // The user's folder comes first: ~/.local/share/vshoot without XDG_DATA_HOME.
  fill(base / "home/.local/share/vshoot");
  EXPECT_EQ(search_from(empty, "", home, installed).dir, home + "/.local/share/vshoot");
  fill(base / "xdg/vshoot");
  EXPECT_EQ(search_from(empty, xdg, home, installed).dir, xdg + "/vshoot");
  // The current folder first of all, but only when it holds all eighteen.
  fs::copy_file(fs::path(pack) / "gpics.pcx", empty / "gpics.pcx");
  EXPECT_EQ(search_from(empty, xdg, home, installed).dir, xdg + "/vshoot");
  s = search_from(pack, xdg, home, installed);
  EXPECT_EQ(s.dir, "");
  EXPECT_EQ(s.searched, (std::vector<std::string>{"."}));
}

}  // namespace
}  // namespace vs
