// The front end inside the real frame loop: a headless session on the
// minimal data set, fed keyboard-controller bytes before its frames exactly
// as a replay would be. Checks the screen timings and the screen changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "data_dir.h"
#include "platform/input.h"
#include "platform/scancodes.h"
#include "shell/frontend.h"
#include "shell/session.h"
#include "shell/trace.h"

namespace {

namespace fs = std::filesystem;

const std::string& data_dir() {
  static const std::string dir = vs::test::fixture_data("frontend-flow");
  return dir;
}

// A tap: make and break in the same frame, so only the press latch is left.
std::vector<uint8_t> tap(uint8_t k) { return {k, static_cast<uint8_t>(k | 0x80)}; }

class Headless {
public:
  explicit Headless(const std::string& trace = "") : s_(options(trace)) { started_ = s_.startup() == 0; }
  ~Headless() { s_.shutdown(); }

  bool started() const { return started_; }
  vs::Game& g() { return s_.game(); }
  vs::Flow& flow() { return s_.flow(); }
  vs::FrontEnd& front() { return s_.front(); }
  long frameno() const { return s_.frameno(); }

  // Deliver the bytes, then run one frame; false once the loop has ended.
  bool frame(const std::vector<uint8_t>& bytes = {}) {
    for (uint8_t b : bytes) vs::keyboard(g().input, b);
    return s_.frame();
  }
  bool frame_taps(std::initializer_list<uint8_t> keys) {
    std::vector<uint8_t> bytes;
    for (uint8_t k : keys)
      for (uint8_t b : tap(k)) bytes.push_back(b);
    return frame(bytes);
  }
  // Space on the logo and on the story's first frame: the menu from frame 3.
  void to_menu() {
    frame_taps({vs::key::SPACE});
    frame_taps({vs::key::SPACE});
    ASSERT_EQ(flow().stflag, 2);
  }
  void to_line(int line) {
    while (flow().menuselect != line) frame_taps({vs::key::DOWN});
  }

private:
  static vs::Options options(const std::string& trace) {
    vs::Options o;
    o.headless = true;
    o.data = data_dir();
    o.trace = trace;
    return o;
  }
  vs::Session s_;
  bool started_ = false;
};

// The frame_hash of every frame of a trace, by frame number from 1.
std::vector<std::string> frame_hashes(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("\"frame_hash\":\"");
    out.push_back(at == std::string::npos ? "" : line.substr(at + 14, 16));
  }
  return out;
}

std::string hex16(uint64_t v) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

TEST(FrontendFlow, WithoutKeysLogo100FramesStory1122ThenTheMenu) {
  Headless r;
  ASSERT_TRUE(r.started());
  for (int f = 1; f <= 100; ++f) {
    ASSERT_EQ(r.flow().stflag, 0) << f;
    ASSERT_TRUE(r.frame());
    ASSERT_EQ(r.g().video.dac_rate, f == 100 ? 100 : f - 1) << f;
  }
  EXPECT_EQ(r.flow().stflag, 1);
  for (int k = 0; k < 1122; ++k) {
    ASSERT_EQ(r.flow().stflag, 1) << k;
    ASSERT_EQ(r.flow().stcnt, k);  // the story saw 0, 1, 2, ... one per frame
    ASSERT_TRUE(r.frame());
  }
  EXPECT_EQ(r.frameno(), 1222);
  EXPECT_EQ(r.flow().stflag, 2);
  EXPECT_EQ(r.flow().stcnt, 0);
  ASSERT_TRUE(r.frame());
  EXPECT_EQ(r.flow().stflag, 2);
  EXPECT_EQ(r.flow().menuselect, 0);
}

TEST(FrontendFlow, SpaceOnTheFirstLogoFrame) {
  Headless r;
  ASSERT_TRUE(r.started());
  ASSERT_TRUE(r.frame_taps({vs::key::SPACE}));
  EXPECT_EQ(r.flow().stflag, 1);
  EXPECT_EQ(r.g().video.dac_rate, 100);
  ASSERT_TRUE(r.frame());
  EXPECT_EQ(r.flow().stcnt, 1);  // frame 2 was the story's first
  EXPECT_EQ(r.flow().stflag, 1);
}

TEST(FrontendFlow, StoryKeys) {
  {
    // Space forgets every press before Esc is read: the menu, not the end.
    Headless r;
    ASSERT_TRUE(r.started());
    r.frame_taps({vs::key::SPACE});
    ASSERT_TRUE(r.frame());
    EXPECT_TRUE(r.frame_taps({vs::key::SPACE, vs::key::ESC}));
    EXPECT_EQ(r.flow().stflag, 2);
    EXPECT_TRUE(r.frame());
    EXPECT_EQ(r.flow().stflag, 2);
  }
  {
    Headless r;
    ASSERT_TRUE(r.started());
    r.frame_taps({vs::key::SPACE});
    EXPECT_FALSE(r.frame_taps({vs::key::ESC}));  // Esc alone ends the program
    EXPECT_FALSE(r.frame());
  }
}

TEST(FrontendFlow, MenuWrapsBothWays) {
  Headless r;
  ASSERT_TRUE(r.started());
  r.to_menu();
  r.frame_taps({vs::key::UP});
  EXPECT_EQ(r.flow().menuselect, 5);
  r.frame_taps({vs::key::DOWN});
  EXPECT_EQ(r.flow().menuselect, 0);
  EXPECT_EQ(r.flow().stflag, 2);
}

TEST(FrontendFlow, QuitLineGivesOneBlackFrameThenThePromptAndYesEndsTheProgram) {
  const std::string trace = vs::test::fresh_dir("frontend-quit") + "/quit.trace";
  long enter_frame = 0;
  {
    Headless r(trace);
    ASSERT_TRUE(r.started());
    r.to_menu();
    r.frame_taps({vs::key::UP});
    ASSERT_TRUE(r.frame_taps({vs::key::ENTER}));
    enter_frame = r.frameno();
    EXPECT_EQ(r.flow().stflag, 3);
    ASSERT_TRUE(r.frame());  // state 3 on line 5 draws nothing
    EXPECT_EQ(r.flow().stflag, 4);
    ASSERT_TRUE(r.frame());
    EXPECT_EQ(r.front().yesnoflag, 0);  // the no button highlighted
    // Esc goes back to the menu on the same line, the choice kept.
    ASSERT_TRUE(r.frame_taps({vs::key::LEFT}));
    EXPECT_EQ(r.front().yesnoflag, 1);
    ASSERT_TRUE(r.frame_taps({vs::key::ESC}));
    EXPECT_EQ(r.flow().stflag, 2);
    EXPECT_EQ(r.flow().menuselect, 5);
    ASSERT_TRUE(r.frame_taps({vs::key::ESC}));  // the menu's Esc: the prompt again
    EXPECT_EQ(r.flow().stflag, 4);
    ASSERT_TRUE(r.frame());
    EXPECT_EQ(r.front().yesnoflag, 1);
    ASSERT_TRUE(r.frame_taps({vs::key::LEFT}));
    EXPECT_EQ(r.front().yesnoflag, 0);
    ASSERT_TRUE(r.frame_taps({vs::key::LEFT}));
    EXPECT_FALSE(r.frame_taps({vs::key::ENTER}));
  }
  const auto hashes = frame_hashes(trace);
  ASSERT_GT(hashes.size(), static_cast<size_t>(enter_frame + 1));
  const std::vector<uint8_t> black(vs::SCREEN_BYTES, 0);
  const std::string black_hash = hex16(vs::fnv1a64(black.data(), black.size()));
  EXPECT_NE(hashes[static_cast<size_t>(enter_frame - 1)], black_hash);  // the menu
  EXPECT_EQ(hashes[static_cast<size_t>(enter_frame)], black_hash);      // the black frame
  EXPECT_NE(hashes[static_cast<size_t>(enter_frame + 1)], black_hash);  // the prompt
  fs::remove_all(fs::path(trace).parent_path());
}

TEST(FrontendFlow, EscFromEachSettingsScreenBackToTheMenuOnItsLine) {
  for (int line = 1; line <= 4; ++line) {
    Headless r;
    ASSERT_TRUE(r.started());
    r.to_menu();
    r.to_line(line);
    r.frame_taps({vs::key::ENTER});
    ASSERT_EQ(r.flow().stflag, 3) << line;
    ASSERT_TRUE(r.frame());
    ASSERT_TRUE(r.frame());
    EXPECT_EQ(r.flow().stflag, 3) << line;
    ASSERT_TRUE(r.frame_taps({vs::key::ESC}));
    EXPECT_EQ(r.flow().stflag, 2) << line;
    EXPECT_EQ(r.flow().menuselect, line);
    ASSERT_TRUE(r.frame());
    EXPECT_EQ(r.flow().stflag, 2) << line;
    EXPECT_EQ(r.flow().menuselect, line);
  }
}

TEST(FrontendFlow, HoldingRightOnTheEffectsLine) {
  Headless r;
  ASSERT_TRUE(r.started());
  r.to_menu();
  r.to_line(1);
  r.frame_taps({vs::key::ENTER});
  ASSERT_EQ(r.front().soundmenustate, 0);
  for (int f = 1; f <= 30; ++f) {
    ASSERT_TRUE(r.frame(f == 1 ? std::vector<uint8_t>{vs::key::RIGHT} : std::vector<uint8_t>{}));
    ASSERT_EQ(r.g().sound.cuecount, 1) << f;
    EXPECT_EQ(r.g().sound.cues[0], 4) << f;
    EXPECT_EQ(r.g().sound.leftvolum, f < 22 ? 32 + f : 54) << f;
    EXPECT_EQ(r.g().sound.rightvolum, r.g().sound.leftvolum);
  }
  ASSERT_TRUE(r.frame({vs::key::RIGHT | 0x80}));
  EXPECT_EQ(r.g().sound.cuecount, 0);
  EXPECT_EQ(r.g().sound.leftvolum, 54);
}

TEST(FrontendFlow, HoldingLeftOnTheMusicLine) {
  Headless r;
  ASSERT_TRUE(r.started());
  r.to_menu();
  r.to_line(1);
  r.frame_taps({vs::key::ENTER});
  r.frame_taps({vs::key::DOWN});
  ASSERT_EQ(r.front().soundmenustate, 1);
  ASSERT_EQ(r.g().sound.sb.sb_mod_volume, 7);
  for (int f = 1; f <= 12; ++f) {
    ASSERT_TRUE(r.frame(f == 1 ? std::vector<uint8_t>{vs::key::LEFT} : std::vector<uint8_t>{}));
    EXPECT_EQ(r.g().sound.sb.sb_mod_volume, f < 8 ? 7 + f : 15) << f;
    EXPECT_EQ(r.g().sound.cuecount, 0) << f;
  }
}

}  // namespace
