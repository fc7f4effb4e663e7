// Where F12 puts its pictures and what it calls them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data_dir.h"
#include "shell/screenshots.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Sets (or, for nullptr, unsets) an environment variable for one scope.
class Env {
public:
  // A null value unsets the variable, while "" sets it to an empty string, so the two can be
  // tested apart. The earlier state is saved before either change, for the destructor to put back.
  Env(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    // Copied into a string because the pointer from getenv may no longer be valid once setenv or
    // unsetenv changes the variable.
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // Restores the variable even when a test returns early. One that was not set before is unset
  // again, not left empty.
  ~Env() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Tells a variable that was unset from one that was set to "".
  bool had_ = false;
  std::string old_;
};

TEST(Screenshots, FolderFromTheEnvironment) {
  struct Case {
    const char *pictures, *data, *home, *want;
  };
  const Case cases[] = {
      {"/p", "/d", "/h", "/p/vshoot"},
      {nullptr, "/d", "/h", "/d/vshoot/screenshots"},
      {nullptr, nullptr, "/h", "/h/.local/share/vshoot/screenshots"},
      {"relative", "", "/h", "/h/.local/share/vshoot/screenshots"},  // relative values are ignored
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // These live until the end of the loop body, so each case starts from the surrounding
    // environment and not from the case before.
    const Env p("XDG_PICTURES_DIR", c.pictures), d("XDG_DATA_HOME", c.data), h("HOME", c.home),
        x("XDG_CONFIG_HOME", nullptr);
    // Streaming a null char pointer is undefined, so an unset variable is shown as "-".
    EXPECT_EQ(screenshot_dir(), c.want) << (c.pictures ? c.pictures : "-") << " " << (c.data ? c.data : "-");
  }
}

// Desktops keep the Pictures folder in ~/.config/user-dirs.dirs, not in
// the environment; the file is shell syntax, read without running any.
TEST(Screenshots, PicturesFolderFromUserDirsFile) {
  const std::string home = test::fresh_dir("screenshots-home");
  const std::string config = home + "/.config";
  fs::create_directories(config);
  struct Case {
    const char* env;   // XDG_PICTURES_DIR, or nullptr
    std::string file;  // user-dirs.dirs, or "" for none
    std::string want;
  };
  // Expected whenever the file gives no usable folder: XDG_DATA_HOME is unset in the loop, so the
  // path is built from HOME.
  const std::string fallback = home + "/.local/share/vshoot/screenshots";
  const Case cases[] = {
      {nullptr, "# made by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", home + "/Pictures/vshoot"},
      {nullptr, "XDG_MUSIC_DIR=\"/m\"\n  XDG_PICTURES_DIR = \"/srv/pics/\"", "/srv/pics/vshoot"},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", home + "/My \"Pics\"/vshoot"},
      {nullptr, "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b/vshoot"},  // the last line wins
      {"/p", "XDG_PICTURES_DIR=\"/srv/pics\"\n", "/p/vshoot"},                       // the environment first
      // Not taken: home itself (no Pictures folder), relative, unquoted,
      // commented out, unclosed, and anything the shell would expand.
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/\"\n", fallback},
      {nullptr, "XDG_PICTURES_DIR=\"Pictures\"\n", fallback},
      {nullptr, "XDG_PICTURES_DIR=/srv/pics\n", fallback},
      {nullptr, "#XDG_PICTURES_DIR=\"/srv/pics\"\n", fallback},
      {nullptr, "XDG_PICTURES_DIR=\"/srv/pics\n", fallback},
      {nullptr, "XDG_PICTURES_DIR=\"$(touch " + home + "/ran)\"\n", fallback},
      {nullptr, "XDG_PICTURES_DIR=\"${HOME}/Pictures\"\n", fallback},
      {nullptr, "XDG_PICTURES_DIRX=\"/srv/pics\"\n", fallback},
      {nullptr, "", fallback},
  };
  for (const Case& c : cases) {
    // Clears the previous case's file, so a case with "" runs with none; removing a file that
    // isn't there is no error.
    fs::remove(config + "/user-dirs.dirs");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // screenshot_dir() looks for it.
    if (!c.file.empty()) std::ofstream(config + "/user-dirs.dirs") << c.file;
    const Env p("XDG_PICTURES_DIR", c.env), d("XDG_DATA_HOME", nullptr), h("HOME", home.c_str()),
        x("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(screenshot_dir(), c.want) << c.file;
  }
  EXPECT_FALSE(fs::exists(home + "/ran")) << "nothing in the file is run";
  // $XDG_CONFIG_HOME names the folder of the file.
  const std::string other = test::fresh_dir("screenshots-config");
  // The loop's last case left no file under home/.config, so this result can come only from the
  // folder in XDG_CONFIG_HOME.
  std::ofstream(other + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere\"\n";
  const Env p("XDG_PICTURES_DIR", nullptr), h("HOME", home.c_str()), x("XDG_CONFIG_HOME", other.c_str());
  EXPECT_EQ(screenshot_dir(), "/elsewhere/vshoot");
}

TEST(Screenshots, NamedByTimeNeverOverwritten) {
  const std::string dir = test::fresh_dir("screenshots") + "/made/on/demand";
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give the 202612 in the expected
  // name.
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 20;
  t.tm_hour = 14;
  t.tm_min = 15;
  t.tm_sec = 3;
  // Lets mktime work out whether daylight saving applies; a fixed 0 could shift the hour where it
  // is in force in December.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  std::string error;
  const std::string first = new_screenshot_path(dir, when, error);
  EXPECT_EQ(first, dir + "/vshoot-20261220-141503.png") << error;
  EXPECT_TRUE(fs::is_directory(dir)) << "the folder is made";
  // Occupies the first name, so asking again for the same second has to give the "-2" name.
  std::ofstream(first) << "x";
  EXPECT_EQ(new_screenshot_path(dir, when, error), dir + "/vshoot-20261220-141503-2.png");
  // An empty folder is what screenshot_dir() gives when no variable is set; it must yield no path
  // and a reason in error.
  EXPECT_EQ(new_screenshot_path("", when, error), "");
  EXPECT_FALSE(error.empty());
  const std::string file = test::fresh_dir("screenshots-file") + "/plain";
  std::ofstream(file) << "x";
  EXPECT_EQ(new_screenshot_path(file, when, error), "") << "a file where the folder should be";
}

}  // namespace
}  // namespace vs
