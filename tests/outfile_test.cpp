// Output files: an earlier file is never lost, streams are written as they
// are, other runs' temporaries are told apart, and messages show any path
// safely.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/outfile.h"
#include "platform/printable.h"
#include "platform/signals.h"

namespace vs {
namespace {

// A folder of its own for each test, removed after it.
class OutputFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    char name[] = "/tmp/vshoot-outfile-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override {
    ::chmod(dir_.c_str(), 0755);
    std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  static std::string text(const std::string& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static void put(const std::string& p, const char* t) { std::ofstream(p) << t; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
};

// The earlier file stays whole for the whole run: the new one grows under
// its temporary name, where live readers read it, and takes the name only
// when it is finished; a run that never started leaves nothing else.
TEST_F(OutputFileTest, EarlierFileStaysUntilTheNewOneIsWhole) {
  put(path("t"), "earlier\n");
  for (const bool started : {false, true}) {
    OutputFile f;
    ASSERT_TRUE(f.open(path("t")));
    EXPECT_NE(f.live_path(), path("t"));
    EXPECT_EQ(std::filesystem::path(f.live_path()).filename().string(), ".t." + std::to_string(::getpid()) + ".part");
    EXPECT_TRUE(f.print("new\n"));
    if (!started) {
      f.discard();
      EXPECT_EQ(text(path("t")), "earlier\n");
      EXPECT_EQ(entries(), std::vector<std::string>{"t"});
      continue;
    }
    f.start();
    EXPECT_TRUE(f.write(std::string(70000, 'x').data(), 70000));  // more than a buffer: on disk now
    EXPECT_EQ(text(path("t")), "earlier\n");
    EXPECT_EQ(text(f.live_path()).size(), 70004u);
    EXPECT_TRUE(f.finish());
    EXPECT_EQ(text(path("t")).substr(0, 5), "new\nx");
    EXPECT_EQ(entries(), std::vector<std::string>{"t"});
  }
}

// Through a link the link stays and its file is replaced, keeping its
// permissions; a link that leads nowhere yet makes the file it names.
TEST_F(OutputFileTest, LinksStayLinksAndDanglingOnesAreFollowed) {
  put(path("real"), "earlier");
  ::chmod(path("real").c_str(), 0640);
  std::filesystem::create_symlink("real", path("link"));
  std::filesystem::create_symlink("later", path("dangling"));
  for (const char* name : {"link", "dangling"}) {
    OutputFile f;
    ASSERT_TRUE(f.open(path(name))) << f.message();
    EXPECT_TRUE(f.print("new"));
    EXPECT_TRUE(f.finish());
    EXPECT_TRUE(std::filesystem::is_symlink(path(name)));
    EXPECT_EQ(text(path(name)), "new");
  }
  struct stat st {};
  ASSERT_EQ(::stat(path("real").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"dangling", "later", "link", "real"}));
  EXPECT_EQ(resolve_output_path(path("dangling")), std::filesystem::canonical(dir_).string() + "/later");
  std::filesystem::create_symlink("loop2", path("loop1"));
  std::filesystem::create_symlink("loop1", path("loop2"));
  EXPECT_EQ(resolve_output_path(path("loop1")), "");
  OutputFile f;
  EXPECT_FALSE(f.open(path("loop1")));
  EXPECT_NE(f.message().find("Too many levels of symbolic links"), std::string::npos) << f.message();
}

// A descriptor the program was given is written as it is, never
// truncated: a log opened for appending gets the lines after its own.
TEST_F(OutputFileTest, InheritedDescriptorsAppend) {
  put(path("app.log"), "earlier\n");
  const int fd = ::open(path("app.log").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  OutputFile f;
  ASSERT_TRUE(f.open("/dev/fd/" + std::to_string(fd)));
  EXPECT_FALSE(f.seekable());
  EXPECT_TRUE(f.shares(fd));
  EXPECT_TRUE(f.print("line\n"));
  EXPECT_TRUE(f.finish());
  ::close(fd);
  EXPECT_EQ(text(path("app.log")), "earlier\nline\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"app.log"});
}

// A fresh name (an F12 picture) never replaces a file that appeared
// while it was written; what was there stays, no temporary is left.
TEST_F(OutputFileTest, FreshNameNeverReplaces) {
  OutputFile f;
  ASSERT_TRUE(f.open(path("shot.png"), OutputFile::Name::fresh));
  EXPECT_TRUE(f.print("picture"));
  put(path("shot.png"), "someone else's");
  EXPECT_FALSE(f.finish());
  EXPECT_NE(f.message().find("File exists"), std::string::npos) << f.message();
  EXPECT_EQ(text(path("shot.png")), "someone else's");
  EXPECT_EQ(entries(), std::vector<std::string>{"shot.png"});
  OutputFile g;
  EXPECT_FALSE(g.open(path("shot.png"), OutputFile::Name::fresh));
}

// Another process's temporary: refused while it holds its lock (the
// message names it), removed once its process is gone.
TEST_F(OutputFileTest, OtherRunsTemporariesAreLockedOrStale) {
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputFile f;
    const bool opened = f.open(path("t"));
    char c = opened ? 'y' : 'n';
    [[maybe_unused]] ssize_t r = ::write(ready[1], &c, 1);
    r = ::read(done[0], &c, 1);
    f.discard();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  {
    OutputFile f;
    EXPECT_FALSE(f.open(path("t")));
    EXPECT_NE(f.message().find("another run of vshoot (process " + std::to_string(child) + ") is writing it"),
              std::string::npos)
        << f.message();
  }
  // The child stops without removing its temporary, as a killed run would.
  const std::string left = path(".t." + std::to_string(child) + ".part");
  ASSERT_TRUE(std::filesystem::exists(left));
  std::filesystem::copy_file(left, path("keep"));
  ASSERT_EQ(::write(done[1], "x", 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::rename(path("keep"), left);
  put(path(".t.1x.part"), "not a name of ours");
  OutputFile f;
  ASSERT_TRUE(f.open(path("t"))) << f.message();
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(entries(), (std::vector<std::string>{".t.1x.part", "t"}));
}

// A folder we may not write to has no room for a temporary: a file in it
// that we may write is written in place, emptied only once the run
// started; a new name there is refused with the reason.
TEST_F(OutputFileTest, ReadOnlyFolderWritesInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  put(path("t"), "earlier\n");
  ::chmod(dir_.c_str(), 0555);
  {
    OutputFile f;
    ASSERT_TRUE(f.open(path("t"))) << f.message();
    EXPECT_TRUE(f.print("new\n"));
    f.discard();
    EXPECT_EQ(text(path("t")), "earlier\n");
  }
  OutputFile f;
  ASSERT_TRUE(f.open(path("t")));
  f.start();
  EXPECT_TRUE(f.print("new\n"));
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(text(path("t")), "new\n");
  OutputFile g;
  EXPECT_FALSE(g.open(path("u")));
  EXPECT_NE(g.message().find("cannot create: Permission denied"), std::string::npos) << g.message();
}

// A FIFO without a reader: the open waits, and a stop signal ends the
// wait; a FIFO with a reader is written as it is.
TEST_F(OutputFileTest, FifoWithoutReaderEndsAtAStopSignal) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  catch_stop_signals();
  std::raise(SIGTERM);
  OutputFile f;
  EXPECT_FALSE(f.open(path("fifo")));
  EXPECT_TRUE(f.interrupted());
  clear_stop_signal();
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(f.open(path("fifo")));
  EXPECT_FALSE(f.seekable());
  EXPECT_TRUE(f.print("line\n"));
  EXPECT_TRUE(f.finish());
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 5);
  ::close(reader);
  EXPECT_EQ(entries(), std::vector<std::string>{"fifo"});
}

TEST(Printable, ControlBytesAreEscapedReadableNamesKept) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain/dir name.png", "plain/dir name.png"},
      {"a\x1b[31mred", "a\\x1b[31mred"},
      {"line\nbreak\r\t", "line\\x0abreak\\x0d\\x09"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"\xeb\x8d\xb0\xec\x9d\xb4\xed\x84\xb0/\xc3\xa9t\xc3\xa9",
       "\xeb\x8d\xb0\xec\x9d\xb4\xed\x84\xb0/\xc3\xa9t\xc3\xa9"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\xc2\\x9b31m"},  // the 8-bit CSI
      {"raw \x9b", "raw \\x9b"},
      {"cut \xe2\x82", "cut \\xe2\\x82"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
  EXPECT_EQ(printable_lines("one\ntwo\x1b\n"), "one\ntwo\\x1b\n");
}

TEST_F(OutputFileTest, MessagesShowControlBytesEscaped) {
  OutputFile f;
  EXPECT_FALSE(f.open(path("no\x1b]0;owned\x07/t")));
  EXPECT_EQ(f.message().find('\x1b'), std::string::npos);
  EXPECT_NE(f.message().find("no\\x1b]0;owned\\x07/t: cannot create: No such file or directory"), std::string::npos)
      << f.message();
}

}  // namespace
}  // namespace vs
