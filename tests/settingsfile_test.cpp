// The settings file: what it sets (under the command line, which wins),
// the lines it cannot read (named and skipped), who reads it (windowed
// runs; headless and scripted ones only through --config), and how it is
// written back (in place, the player's lines, comments and order kept,
// replaced whole, never over something that is not a text file).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "shell/settingsfile.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Checks how a settings file turns into Options and how a changed setting gets back into the file.
// Reading goes through start(), which hands an argument list to the same call that parses the
// command line together with the settings; writing is checked on text in memory with set_setting()
// and on disk with save_setting(). Each test works in an emptied temporary folder, and the two
// environment variables that decide where the default file lies are put back afterwards. The tests
// of bad input look at the notice or error and also at what must have stayed unchanged.
class SettingsFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // share the name, which is why the folder is removed before it is created.
    dir = fs::path(testing::TempDir()) / ("vshoot-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* v : {"XDG_CONFIG_HOME", "HOME"}) {
      const char* old = std::getenv(v);
      // The value is copied, since a later setenv may invalidate the pointer from getenv. nullopt
      // records a variable that was not set, which differs from one set to an empty string.
      saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      // A variable that was unset at the start is unset again, not left behind as an empty string.
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
    fs::remove_all(dir);
  }
  // The name may contain folders, which are created on the way. Binary mode keeps CRLF line ends
  // and NUL bytes as given, and the temporary stream is closed before the path is returned, so the
  // file is complete by then.
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A missing file and an empty one both give an empty string.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Takes the list by value, so adding the program name in front leaves the caller's list alone.
  // The pointers must stay valid for the call: a path has to come from a string that is still
  // alive. Text meant for output is dropped.
  static Parse start(std::vector<const char*> args, Options& o) {
    args.insert(args.begin(), "vshoot");
    std::string out;
    return options_with_settings(static_cast<int>(args.size()), args.data(), o, out);
  }

  fs::path dir;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(SettingsFileTest, SetsOptionsAndBindingsUnderTheCommandLine) {
  // Between them these lines have a blank line, a trailing comment, leading spaces, an equals sign
  // without spaces, a CRLF end and a key name of two words; none may cause a notice.
  const std::string f = write("a.conf",
                              "# my settings\n"
                              "\n"
                              "scaling = integer   # crisp\n"
                              "  fullscreen=yes\n"
                              "audio-rate = 22050\r\n"
                              "lang = en\n"
                              "scale = 2\n"
                              "key Z = Ctrl\n"
                              "key Left Shift = none\n"
                              "button x = Esc\n"
                              "button start = pause\n"
                              "button leftshoulder = special\n");
  Options o;
  // The file says integer and 2, the command line stretch and 3. One option is given as two
  // arguments and the other with an equals sign.
  ASSERT_EQ(start({"--config", f.c_str(), "--scaling", "stretch", "--scale=3"}, o), Parse::run);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(o.notices.empty()) << o.notices.front();
  EXPECT_EQ(o.settings_file, f);
  EXPECT_EQ(o.scaling, Scaling::stretch) << "the command line wins";
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.audio_rate, 22050);
  EXPECT_EQ(o.lang, Lang::en);
  // An ASSERT, since the checks below index into the list. It holds two entries because a key
  // bound to none is stored as a binding of its own, not left out.
  ASSERT_EQ(o.bindings.keys.size(), 2u);
  EXPECT_EQ(o.bindings.keys[0].scancode, scancode_named("Z"));
  EXPECT_EQ(o.bindings.keys[0].action, Action::ctrl);
  EXPECT_EQ(o.bindings.keys[1].action, Action::none);
  ASSERT_EQ(o.bindings.buttons.size(), 3u);
  EXPECT_EQ(o.bindings.buttons[0].action, Action::esc);
  EXPECT_EQ(o.bindings.buttons[1].action, Action::pause);
  EXPECT_EQ(o.bindings.buttons[2].action, Action::special);
}

// The window the file remembers opens over the file's scale, but a --scale
// given for this run wins.
TEST_F(SettingsFileTest, RememberedWindowAndScale) {
  const std::string f = write("w.conf", "geometry = 800x600+10+20\nscale = 2\n");
  Options kept, scaled, sized;
  ASSERT_EQ(start({"--config", f.c_str()}, kept), Parse::run);
  EXPECT_EQ(geometry_text(kept.geometry), "800x600+10+20");
  ASSERT_EQ(start({"--config", f.c_str(), "--scale", "3"}, scaled), Parse::run);
  // A width of 0 means that no window size is set: the 800x600 from the file is dropped, or it
  // would override the scale of 3.
  EXPECT_EQ(scaled.geometry.w, 0);
  EXPECT_EQ(scaled.scale, 3);
  ASSERT_EQ(start({"--config", f.c_str(), "--geometry=1024x768"}, sized), Parse::run);
  // The geometry is replaced as a whole; the +10+20 of the file does not carry over to the new
  // size.
  EXPECT_EQ(geometry_text(sized.geometry), "1024x768");
}

TEST_F(SettingsFileTest, DamagedLinesAreNamedAndSkipped) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Keys and buttons accept different actions: fire is refused for a key, while the message for a
  // button lists it among the valid ones.
  const Case cases[] = {
      {"scale = 99", "scale: \"99\" is not a whole number from 1 to 8"},
      {"fullscreen = maybe", "fullscreen: \"maybe\" is not yes or no"},
      {"fullscreen", "not NAME = VALUE"},
      {"bogus = 1", "no setting is named \"bogus\""},
      {"= 3", "no setting is named \"\""},
      {"--scale = 2", "no setting is named \"--scale\""},
      {"replay = demo.replay", "\"replay\" belongs on the command line"},
      {"headless = yes", "\"headless\" belongs on the command line"},
      {"config = other.conf", "belongs on the command line"},
      {"data = /nonexistent-vshoot-data", "data: \"/nonexistent-vshoot-data\" is not a directory"},
      {"key NoSuchKey = Ctrl", "no key is named \"NoSuchKey\""},
      {"key Z = Jump", "\"Jump\" is not a game key"},
      {"key Z = fire", "\"fire\" is not a game key"},
      {"key = Ctrl", "no setting is named \"key\""},
      {"button turbo = fire", "no controller button is named \"turbo\""},
      {"button a = jump", "\"jump\" is not a game key, fire, special or pause"},
  };
  for (const Case& c : cases) {
    // The damaged line is the second of three, which fixes the line number expected in the notice.
    // The good settings before and after it show that reading goes on past the damage.
    const std::string f = write("bad.conf", std::string("vsync = yes\n") + c.line + "\nno-pause = yes\n");
    Options o;
    // A damaged line must not keep the program from running; it only leaves a notice.
    ASSERT_EQ(start({"--config", f.c_str()}, o), Parse::run) << c.line;
    ASSERT_EQ(o.notices.size(), 1u) << c.line;
    EXPECT_EQ(o.notices[0].rfind(f + ":2: ", 0), 0u) << o.notices[0];
    EXPECT_NE(o.notices[0].find(c.says), std::string::npos) << o.notices[0];
    EXPECT_NE(o.notices[0].find("(line skipped)"), std::string::npos) << o.notices[0];
    EXPECT_TRUE(o.vsync && o.no_pause) << "the lines around it count: " << c.line;
    // Still the default: 99 is neither taken nor clamped to 8, and a name with leading dashes does
    // not count as the option.
    EXPECT_EQ(o.scale, 0);
    EXPECT_TRUE(o.bindings.keys.empty() && o.bindings.buttons.empty()) << c.line;
  }
}

// Only windowed runs that no script drives read the default file; --config
// makes any run read its file.
TEST_F(SettingsFileTest, HeadlessAndScriptedRunsReadNoneUnlessNamed) {
  write("xdg/vshoot/vshoot.conf", "scaling = integer\n");
  // The scaling tells which file was read: integer is the one under xdg, stretch the one under
  // home, and sharp, which neither file contains, means none.
  const std::string home_file = write("home/.config/vshoot/vshoot.conf", "scaling = stretch\n");
  setenv("XDG_CONFIG_HOME", (dir / "xdg").c_str(), 1);
  setenv("HOME", (dir / "home").c_str(), 1);
  struct Case {
    std::vector<const char*> args;
    Scaling scaling;
  };
  // A named string, because the table below keeps only its c_str() pointer, which must stay valid
  // until the loop is done.
  const std::string shot = "--shot=5:" + (dir / "s.png").string();
  const std::vector<Case> cases = {
      {{}, Scaling::integer},
      {{"--fullscreen"}, Scaling::integer},
      {{"--headless"}, Scaling::sharp},
      {{"--frames", "9"}, Scaling::sharp},
      {{"--replay", "r"}, Scaling::sharp},
      {{"--record", "r"}, Scaling::sharp},
      {{"--trace", "t"}, Scaling::sharp},
      {{"--audio-out", "a.wav"}, Scaling::sharp},
      {{shot.c_str()}, Scaling::sharp},
      {{"--headless", "--frames", "9", "--config", home_file.c_str()}, Scaling::stretch},
  };
  for (const Case& c : cases) {
    Options o;
    ASSERT_EQ(start(c.args, o), Parse::run);
    EXPECT_EQ(o.scaling, c.scaling) << (c.args.empty() ? "(none)" : c.args[0]);
    // Holds in both directions: a path is recorded when a file was read and left empty when none
    // was.
    EXPECT_EQ(o.settings_file.empty(), c.scaling == Scaling::sharp);
  }
  unsetenv("XDG_CONFIG_HOME");  // then ~/.config
  Options o;
  ASSERT_EQ(start({}, o), Parse::run);
  EXPECT_EQ(o.scaling, Scaling::stretch);
  EXPECT_EQ(o.settings_file, home_file);
}

TEST_F(SettingsFileTest, NoFileIsNoProblemAndOtherFilesAreNotRead) {
  Options o;
  const std::string missing = (dir / "none.conf").string();
  // A missing file is no reason for a notice, even when --config names it.
  ASSERT_EQ(start({"--config", missing.c_str()}, o), Parse::run);
  EXPECT_TRUE(o.notices.empty());
  // The length is given because the text would otherwise end at the NUL: 10 characters up to the
  // line end plus 3 bytes make 13.
  const std::string binary = write("bin.conf", std::string("scale = 2\n\0\x01\x02", 13));
  // A lone 0xe9 before a line end is not valid UTF-8. It stands inside a comment, yet the whole
  // file is refused.
  const std::string latin1 = write("l1.conf", "scale = 2 # caf\xe9\n");
  // The third entry is the test's folder itself, a path that exists but has no text to read.
  for (const std::string& f : {binary, latin1, dir.string()}) {
    Options p;
    ASSERT_EQ(start({"--config", f.c_str()}, p), Parse::run);
    ASSERT_EQ(p.notices.size(), 1u) << f;
    // No line number follows the path here, because the notice is about the file as a whole.
    EXPECT_EQ(p.notices[0].rfind(f + ": ", 0), 0u) << p.notices[0];
    EXPECT_EQ(p.scale, 0) << "nothing of it is applied: " << f;
  }
}

TEST_F(SettingsFileTest, SetSettingKeepsThePlayersLines) {
  struct Case {
    const char* before;
    const char* name;
    const char* value;
    const char* after;
  };
  // Both lines of a doubled name change, so they cannot disagree afterwards. A commented-out line
  // and a key binding that merely contains the name are left alone, and a new line goes at the
  // end. Only the part from the name to the value is rewritten: "  fullscreen=no   # F11 switches"
  // gets spaces around its equals sign but keeps its indent and comment.
  const Case cases[] = {
      {"", "fullscreen", "yes", "fullscreen = yes\n"},
      {"# mine\nscale = 2\n", "fullscreen", "yes", "# mine\nscale = 2\nfullscreen = yes\n"},
      {"fullscreen = no\nscale = 2\n", "fullscreen", "yes", "fullscreen = yes\nscale = 2\n"},
      {"  fullscreen=no   # F11 switches\n", "fullscreen", "yes", "  fullscreen = yes   # F11 switches\n"},
      {"fullscreen = yes\nfullscreen = no\n", "fullscreen", "yes", "fullscreen = yes\nfullscreen = yes\n"},
      {"fullscreen = no\r\nlang = en\r\n", "fullscreen", "yes", "fullscreen = yes\r\nlang = en\r\n"},
      {"# fullscreen = no\n", "fullscreen", "yes", "# fullscreen = no\nfullscreen = yes\n"},
      {"key fullscreen = Ctrl\n", "fullscreen", "yes", "key fullscreen = Ctrl\nfullscreen = yes\n"},
      {"lang = en", "fullscreen", "no", "lang = en\nfullscreen = no\n"},  // the last line gets its end
      {"fullscreen = maybe\n", "fullscreen", "no", "fullscreen = no\n"},
  };
  for (const Case& c : cases) {
    SettingsText t = parse_settings_text(c.before);
    ASSERT_TRUE(t.usable);
    set_setting(t, c.name, c.value);
    EXPECT_EQ(settings_bytes(t), c.after) << c.before;
  }
}

TEST_F(SettingsFileTest, SavingReplacesTheFileWhole) {
  const std::string f = write("cfg/vshoot.conf", "# mine\nfullscreen = no\n");
  ::chmod(f.c_str(), 0600);
  // Opened before the save: this descriptor stays on the old file if a new one takes over the
  // name, but would show the new text if the save wrote into the same file.
  const int old = ::open(f.c_str(), O_RDONLY);  // a reader of the old file keeps it whole
  ASSERT_GE(old, 0);
  EXPECT_EQ(save_setting(f, "fullscreen", "yes"), "");
  EXPECT_EQ(read(f), "# mine\nfullscreen = yes\n");
  char was[64] = {};
  // The old text is 7 + 16 = 23 bytes. The buffer is zeroed and one byte is held back, so the
  // result ends in a NUL for the string comparison.
  EXPECT_EQ(::pread(old, was, sizeof was - 1, 0), 23);
  EXPECT_STREQ(was, "# mine\nfullscreen = no\n");
  ::close(old);
  struct stat st {};
  // Looked up by path, so this is the file that now has the name. As a new file it would not have
  // mode 0600 unless the save carried it over.
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file keeps its permissions";
  // No temporary file may remain next to the saved one.
  for (const auto& e : fs::directory_iterator(dir / "cfg")) EXPECT_EQ(e.path().filename(), "vshoot.conf");

  // A link into the player's own files stays a link; the file behind it changes.
  const std::string link = (dir / "link.conf").string();
  fs::create_symlink(f, link);
  // Renaming a new file onto the link would replace the link itself, so the save has to work on
  // the path it points to.
  EXPECT_EQ(save_setting(link, "lang", "en"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read(f), "# mine\nfullscreen = yes\nlang = en\n");

  // A new file, with the folders that lead to it.
  const std::string fresh = (dir / "new/vshoot/vshoot.conf").string();
  EXPECT_EQ(save_setting(fresh, "fullscreen", "yes"), "");
  EXPECT_EQ(read(fresh), "fullscreen = yes\n");
}

TEST_F(SettingsFileTest, WhatIsNotATextFileIsNeverWritten) {
  // The length of 18 takes in the NUL and the 0xff after the 16 characters of text. The first line
  // is a valid setting, so an unchanged file shows that it was refused before any edit.
  const std::string binary(std::string("fullscreen = no\n\0\xff", 18));
  const std::string f = write("bin.conf", binary);
  EXPECT_NE(save_setting(f, "fullscreen", "yes").find("not a text file"), std::string::npos);
  EXPECT_EQ(read(f), binary);
  const std::string folder = (dir / "folder.conf").string();
  fs::create_directories(folder);
  EXPECT_NE(save_setting(folder, "fullscreen", "yes"), "");
  EXPECT_TRUE(fs::is_directory(folder));
  // It exists but is not a regular file; replacing it by name would put a plain file where the
  // device was.
  EXPECT_NE(save_setting("/dev/null", "fullscreen", "yes"), "");
}

}  // namespace
}  // namespace vs
