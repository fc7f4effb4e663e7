// Start-up, the frame loop and shut-down of a whole headless run, on the
// fixture data set: every data file checked before the first frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "data_dir.h"
#include "shell/session.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Runs whole headless sessions on a fixture folder and checks the exit status, the text on stderr,
// the game state and the files a run leaves behind. Tests that need only the outcome of the start
// go through start(); the others hold a Session, call startup() first and then step it with
// frame(), or let run() do it all. The tests that damage data share one cycle: keep the bytes of a
// file, remove or alter it, start, then write the kept bytes back, so that each start meets a
// single fault.
Options headless(const std::string& dir) {
  Options o;
  o.headless = true;
  o.data = dir;
  return o;
}

// Replaces the whole content: a file that a case has made longer shrinks back to exactly b.size()
// bytes when the saved copy is restored.
void write_bytes(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
// vector and no error.
std::vector<uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Start a session and return its status and what it wrote on stderr.
std::pair<int, std::string> start(const Options& o) {
  testing::internal::CaptureStderr();
  int status = 0;
  {
    // The inner block destroys the session before the capture is fetched, so anything written to
    // stderr during its destruction is part of the returned text.
    Session s(o);
    status = s.startup();
  }
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(Session, StartsRunsAndEndsAfterTheFrameLimit) {
  const std::string dir = test::fixture_data("run");
  ASSERT_FALSE(dir.empty());
  Options o = headless(dir);
  o.frames = 5;
  o.trace = dir + "/t.jsonl";
  Session s(o);
  ASSERT_EQ(s.startup(), 0);
  EXPECT_EQ(s.flow().stflag, 0);
  EXPECT_EQ(s.game().input.joystickflag, 0);
  EXPECT_EQ(s.game().input.mouseflag, 0);
  int frames = 0;
  while (s.frame()) ++frames;
  // The call that returns false has run a frame too: with a limit of 5, four calls return true and
  // the fifth false, so the loop counts 4 while frameno() is 5.
  EXPECT_EQ(frames + 1, 5);
  EXPECT_EQ(s.frameno(), 5);
  // Calling again after the end must not run a sixth frame; the count of trace lines below would
  // show it.
  EXPECT_FALSE(s.frame());
  s.shutdown();
  std::ifstream t(o.trace);
  std::string line;
  int lines = 0;
  while (std::getline(t, line)) {
    ++lines;
    // rfind with position 0 tests for a prefix. The third line has to start with {"frame":3, and
    // the comma keeps frame 1 from matching frame 10.
    EXPECT_EQ(line.rfind("{\"frame\":" + std::to_string(lines) + ",", 0), 0u) << line;
    EXPECT_EQ(line.back(), '}');
  }
  EXPECT_EQ(lines, 5);
}

TEST(Session, LoadsThePicturesIntoTheirBuffersAndThePalette) {
  const std::string dir = test::fixture_data("load");
  Session s(headless(dir));
  ASSERT_EQ(s.startup(), 0);
  Game& g = s.game();
  // mkfixture bands: colour base + y / 16; fly.pcx base 40, bground.pcx 60.
  EXPECT_EQ(g.gfx.temp[9][0], 40);
  // Last pixel of the last row: 479 / 16 is 29, so the colour is 69. In the next check row 100
  // gives 60 + 6 = 66.
  EXPECT_EQ(g.gfx.temp[9][479 * 640 + 639], 40 + 479 / 16);
  EXPECT_EQ(g.gfx.temp[8][100 * 640], 60 + 100 / 16);
  EXPECT_EQ(g.gfx.temp[9][480 * 640], 0) << "rows past 479 stay clear";
  // gpics.pcx palette: entry i = (i, i, 255 - i) in 8 bits, 6 bits in pallet.
  EXPECT_EQ(g.video.pallet[3 * 200 + 0], 200 / 4);
  // Three bytes per entry, so 3 * 200 + 2 is the blue of entry 200: 255 - 200 = 55, which becomes
  // 13 in 6 bits. Its red, 200, becomes 50.
  EXPECT_EQ(g.video.pallet[3 * 200 + 2], 55 / 4);
  EXPECT_EQ(g.video.dac_rate, 100);
  for (int i = 0; i < GRIM_COUNT; ++i) {
    const uint8_t* r = g.res.grim[static_cast<size_t>(i)];
    // Has to be an ASSERT, because the next check reads through the pointer.
    ASSERT_NE(r, nullptr);
    // A record starts with two 16-bit numbers, low byte first; their product plus these 4 bytes
    // must equal its size in the table. Hex bytes 10 00 14 00 would give 4 + 16 * 20 = 324.
    EXPECT_EQ(4 + (r[0] | r[1] << 8) * (r[2] | r[3] << 8), gecharsize[static_cast<size_t>(i)]) << i;
  }
  EXPECT_EQ(g.res.tile.size(), static_cast<size_t>(TILE_BYTES));
  EXPECT_FALSE(g.res.go1pcx.empty());
}

TEST(Session, EveryMissingDataFileStopsTheStartAndIsNamed) {
  const char* files[] = {"gpics.pcx",  "go1.pcx",    "HANGUL.FNT", "ggechar.chr", "gfnt.fnt",   "eboss1.mid",
                         "eboss1.lef", "eboss1.rgt", "tile.map",   "fly.pcx",     "bground.pcx"};
  const std::string dir = test::fixture_data("missing");
  for (const char* f : files) {
    const fs::path p = fs::path(dir) / f;
    const auto saved = read_bytes(p);
    fs::remove(p);
    const auto [status, err] = start(headless(dir));
    // The checks in this loop are EXPECTs: an ASSERT would leave the test at once and skip the
    // write that restores the file.
    EXPECT_EQ(status, 1) << f;
    EXPECT_NE(err.find(f), std::string::npos) << f << ": " << err;
    // The message, then one line naming the file, the folder and the way
    // to the free pack.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << "two lines: " << err;
    // Everything after the first line end. Without a line end, npos + 1 wraps to 0 and hint is the
    // whole text.
    const std::string hint = err.substr(err.find('\n') + 1);
    EXPECT_NE(hint.find(std::string("data file \"") + f + "\" is missing from " + dir + ";"), std::string::npos)
        << hint;
    EXPECT_NE(hint.find("build/mkdata DIR"), std::string::npos) << hint;
    EXPECT_NE(hint.find("scripts/play.sh"), std::string::npos) << hint;
    write_bytes(p, saved);
  }
  EXPECT_EQ(start(headless(dir)).first, 0) << "restored set starts";
}

TEST(Session, ShortAndInconsistentFilesAreRefusedWithAReason) {
  const std::string dir = test::fixture_data("broken");
  struct Breakage {
    const char* file;
    // Edits the bytes in place. The lambdas in the table capture nothing, so they convert to this
    // plain function pointer.
    void (*apply)(std::vector<uint8_t>&);
    const char* says;
  };
  // Several cases sit right at a limit: 896 bytes against 897, or one byte too many or too few.
  // The record cases keep the file's length, so a check of the size alone would let them through;
  // flipping the lowest bit of one byte near offset 6694 has to be reported as record 1.
  const Breakage cases[] = {
      {"gpics.pcx", [](std::vector<uint8_t>& b) { b.resize(896); }, "897"},
      {"bground.pcx", [](std::vector<uint8_t>& b) { b.resize(100); }, "897"},
      {"HANGUL.FNT", [](std::vector<uint8_t>& b) { b.push_back(0); }, "11520"},
      {"tile.map", [](std::vector<uint8_t>& b) { b.pop_back(); }, "327680"},
      {"ggechar.chr", [](std::vector<uint8_t>& b) { b.resize(b.size() - 10); }, "352286"},
      {"gfnt.fnt", [](std::vector<uint8_t>& b) { b.push_back(0); }, "167964"},
      // Same length, but record 0 claims to be larger than its table entry.
      {"ggechar.chr", [](std::vector<uint8_t>& b) { b[0] = 0xff; }, "record 0"},
      {"gfnt.fnt", [](std::vector<uint8_t>& b) { b[6694 + 2] ^= 1; }, "record 1"},
      {"eboss1.mid", [](std::vector<uint8_t>& b) { b.pop_back(); }, "sprite header"},
      {"eboss1.rgt", [](std::vector<uint8_t>& b) { b.resize(3); }, "too short"},
  };
  for (const Breakage& c : cases) {
    const fs::path p = fs::path(dir) / c.file;
    const auto saved = read_bytes(p);
    auto broken = saved;
    c.apply(broken);
    write_bytes(p, broken);
    const auto [status, err] = start(headless(dir));
    EXPECT_EQ(status, 1) << c.file;
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.file << ": " << err;
    // The message names the file and the fault: the hint adds only the way to a pack.
    EXPECT_NE(err.find("\nvshoot: get the free pack: "), std::string::npos) << err;
    // ggechar.chr and gfnt.fnt come up twice in the table, and their second case needs the intact
    // file again.
    write_bytes(p, saved);
  }
}

TEST(Session, BadReplayStopsBeforeAnythingWithStatus2) {
  const std::string dir = test::fixture_data("replay");
  Options o = headless(dir);
  o.replay = dir + "/bad.replay";
  std::ofstream(o.replay) << "10 1c\n\n9 9c\n";
  const auto [status, err] = start(o);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.find("bad.replay"), std::string::npos) << err;
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
}

TEST(Session, RecordWritesWhatTheHandlerReceivedAsAReplay) {
  const std::string dir = test::fixture_data("record");
  Options o = headless(dir);
  o.replay = dir + "/in.replay";
  o.record = dir + "/out.replay";
  o.frames = 6;
  std::ofstream(o.replay) << "2 e0 48\n2 e0 c8\n5 39 # space\n";
  {
    Session s(o);
    ASSERT_EQ(s.run(), 0);
  }
  std::ifstream rec(o.record);
  std::stringstream text;
  text << rec.rdbuf();
  // Both input lines for frame 2 come out as one line with their bytes in order, and the comment
  // after 39 is not carried over.
  EXPECT_EQ(text.str(), "2 e0 48 e0 c8\n5 39\n# the run ended after frame 6 (replay it with --frames 6)\n");
}

TEST(Session, SpaceOnTheLogoReachesTheStoryAtFullBrightness) {
  const std::string dir = test::fixture_data("space");
  Session s(headless(dir));
  ASSERT_EQ(s.startup(), 0);
  // The byte goes straight to the keyboard handler, and before frame(), so that the very first
  // frame already finds the key pressed.
  keyboard(s.game().input, 0x39);
  ASSERT_TRUE(s.frame());
  EXPECT_EQ(s.flow().stflag, 1);
  EXPECT_EQ(s.game().video.dac_rate, 100);
}

}  // namespace
}  // namespace vs
