// The command line, the replay format, the clocks and the trace line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/world.h"
#include "platform/clocks.h"
#include "platform/replay.h"
#include "shell/options.h"
#include "shell/screens.h"
#include "shell/trace.h"

namespace vs {
namespace {

// Puts the program's name in front, since parse_options takes the argument count and array as main
// gets them. The arguments come in by value, so the insertion leaves the caller's table row as it
// was.
Parse parse(std::vector<const char*> args, Options& o, std::string& out) {
  args.insert(args.begin(), "vshoot");
  return parse_options(static_cast<int>(args.size()), args.data(), o, out);
}

TEST(Options, AllOptionsTogether) {
  Options o;
  std::string out;
  // Frames are set by one flag, but --shot adds to a list and keeps its order. Its value splits at
  // the first colon: "10:x:y.png" is frame 10 and file "x:y.png", so a file name may itself hold
  // colons. "/" stands for the data directory because the option must name one that exists.
  ASSERT_EQ(parse({"--data",    "/",      "--headless", "--frames", "5",           "--replay",    "r",
                   "--record",  "w",      "--trace",    "t.jsonl",  "--audio-out", "a.wav",       "--shot",
                   "3:one.png", "--shot", "10:x:y.png", "--scale",  "2",           "--fullscreen"},
                  o, out),
            Parse::run);
  EXPECT_EQ(o.data, "/");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 5);
  EXPECT_EQ(o.replay, "r");
  EXPECT_EQ(o.record, "w");
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.audio_out, "a.wav");
  ASSERT_EQ(o.shots.size(), 2u);
  EXPECT_EQ(o.shots[0].frame, 3);
  EXPECT_EQ(o.shots[1].file, "x:y.png");
  EXPECT_EQ(o.scale, 2);
  EXPECT_TRUE(o.fullscreen);
}

TEST(Options, BadCommandLinesAreUsageErrors) {
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--frames", "12x"},
      {"--shot", "5"},
      {"--shot", "x:f.png"},
      {"--shot", "0:f.png"},
      {"--shot", "4:"},
      {"--scale", "99"},
      {"--scale", "9"},  // the window goes up to 8 times; more would be cut silently
      {"--data"},
      {"headless"},
      // an empty name would be ignored or open the current directory
      {"--replay", ""},
      {"--record", ""},
      {"--trace", ""},
      {"--audio-out", ""},
      {"--data", ""},
      // --data must name a directory: a missing one, or a file
      {"--data", "/nonexistent-vshoot-data"},
      {"--data", "/etc/passwd"},
  };
  // Options and message are made anew for each row, so one refusal can't leave text that lets the
  // next pass. The message must be a single line without its own line feed.
  for (const auto& args : bad) {
    Options o;
    std::string out;
    EXPECT_EQ(parse(args, o, out), Parse::exit_usage) << args[0];
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(out.find('\n'), std::string::npos) << "one line: " << out;
  }
}

TEST(Options, Language) {
  struct Case {
    std::vector<const char*> args;
    Lang lang;
  };
  // The empty row checks the default, Korean.
  const Case cases[] = {{{}, Lang::ko}, {{"--lang", "ko"}, Lang::ko}, {{"--lang", "en"}, Lang::en}};
  for (const Case& c : cases) {
    Options o;
    std::string out;
    ASSERT_EQ(parse(c.args, o, out), Parse::run) << out;
    EXPECT_EQ(o.lang, c.lang);
  }
  // Language codes match exactly, case included: "EN" is refused though "en" is taken. A missing
  // value and an empty one are both usage errors.
  for (const auto& args :
       std::vector<std::vector<const char*>>{{"--lang"}, {"--lang", "EN"}, {"--lang", "fr"}, {"--lang", ""}}) {
    Options o;
    std::string out;
    // The row with "--lang" alone has no second element, so the failure text must test the size
    // before it reads args[1].
    EXPECT_EQ(parse(args, o, out), Parse::exit_usage) << (args.size() > 1 ? args[1] : "none");
  }
}

TEST(Options, DisplayOptions) {
  struct Case {
    std::vector<const char*> args;
    Scaling scaling;
    bool vsync, no_pause;
  };
  // Rows that leave a flag out also check that it stays false, and the first row gives the default
  // scaling, sharp.
  const Case cases[] = {
      {{}, Scaling::sharp, false, false},
      {{"--scaling", "integer"}, Scaling::integer, false, false},
      {{"--scaling", "stretch", "--vsync"}, Scaling::stretch, true, false},
      {{"--scaling", "sharp", "--no-pause"}, Scaling::sharp, false, true},
  };
  for (const Case& c : cases) {
    Options o;
    std::string out;
    ASSERT_EQ(parse(c.args, o, out), Parse::run) << out;
    EXPECT_EQ(o.scaling, c.scaling);
    EXPECT_EQ(o.vsync, c.vsync);
    EXPECT_EQ(o.no_pause, c.no_pause);
    EXPECT_EQ(o.scale, 0) << "the window's size comes from the desktop unless asked";
  }
  Options o;
  std::string out;
  EXPECT_EQ(parse({"--scaling", "smooth"}, o, out), Parse::exit_usage);
  EXPECT_EQ(parse({"--scaling"}, o, out), Parse::exit_usage);
}

TEST(Options, AudioLatencyInMilliseconds) {
  Options o;
  std::string out;
  // The latency is an optional, so "not asked for" stays distinct from an explicit 0, which is a
  // valid setting.
  ASSERT_EQ(parse({}, o, out), Parse::run);
  EXPECT_FALSE(o.audio_latency.has_value()) << "the game's default unless asked";
  // Both ends of the range, 0 and 1000, are accepted. The first element spells out std::pair to
  // fix the list's type; the rest can then be plain braces.
  for (const auto& [arg, want] : {std::pair{"0", 0}, {"12", 12}, {"50", 50}, {"1000", 1000}}) {
    Options p;
    ASSERT_EQ(parse({"--audio-latency", arg}, p, out), Parse::run) << arg << ": " << out;
    EXPECT_EQ(p.audio_latency, want);
  }
  // -1 and 1001 lie just outside the range. The value must be digits from end to end: a unit after
  // the number or a space before it is refused, not skipped.
  for (const char* bad : {"-1", "1001", "99999", "50ms", "", "x", " 5"}) {
    Options p;
    EXPECT_EQ(parse({"--audio-latency", bad}, p, out), Parse::exit_usage) << bad;
    EXPECT_NE(out.find("--audio-latency"), std::string::npos) << out;
  }
  EXPECT_EQ(parse({"--audio-latency"}, o, out), Parse::exit_usage);
}

// --help fits a terminal of 80 columns and tells how to play and how to
// get data; -h is the same.
TEST(Options, HelpFitsEightyColumns) {
  Options o;
  std::string help, h;
  ASSERT_EQ(parse({"--help"}, o, help), Parse::exit_ok);
  ASSERT_EQ(parse({"-h"}, o, h), Parse::exit_ok);
  EXPECT_EQ(help, h);
  size_t start = 0;
  // Walks the text one line feed at a time. The limit is strict, so a line may hold 79 characters
  // at most.
  while (start < help.size()) {
    const size_t end = help.find('\n', start);
    const std::string line = help.substr(start, end - start);
    EXPECT_LT(line.size(), 80u) << line;
    start = end + 1;
  }
  for (const char* s : {"--scaling", "--no-pause", "--vsync", "Ctrl", "Alt+Enter", "F12", "mkdata", "controller"})
    EXPECT_NE(help.find(s), std::string::npos) << s;
}

TEST(Options, HelpListsEveryOptionAndVersionNamesTheGame) {
  Options o;
  std::string out;
  ASSERT_EQ(parse({"--help"}, o, out), Parse::exit_ok);
  for (const char* name : {"--data", "--headless", "--frames", "--replay", "--record", "--trace", "--audio-out",
                           "--shot", "--scale", "--fullscreen", "--audio-latency", "--help", "--version"})
    EXPECT_NE(out.find(name), std::string::npos) << name;
  ASSERT_EQ(parse({"--version"}, o, out), Parse::exit_ok);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
  // replay tests below check their error messages the same way.
  EXPECT_EQ(out.rfind("vshoot ", 0), 0u);
}

TEST(Replay, ParsesEventsCommentsAndBlankLines) {
  std::vector<ReplayEvent> ev;
  std::string err;
  // One line may carry several bytes, each becoming its own event on that frame, and a frame
  // number may repeat on the next line. Hex digits go in either case, a carriage return before the
  // line feed is ignored, and the last line needs no line feed.
  ASSERT_TRUE(parse_replay("# a comment\n\n1300 1c 9C   # Enter\n1400 1d\n1400 E0 48\r\n1402 9d", ev, err)) << err;
  const std::vector<std::pair<int, int>> want = {{1300, 0x1c}, {1300, 0x9c}, {1400, 0x1d},
                                                 {1400, 0xe0}, {1400, 0x48}, {1402, 0x9d}};
  ASSERT_EQ(ev.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(ev[i].frame, want[i].first);
    EXPECT_EQ(ev[i].byte, want[i].second);
  }
}

TEST(Replay, MalformedLinesNameTheirLine) {
  const std::pair<const char*, const char*> bad[] = {
      {"5 1c\n4 1d\n", "line 2"}, {"x 1c\n", "line 1"}, {"\n\n7\n", "line 3"},       {"3 1c 123\n", "line 1"},
      {"3 zz\n", "line 1"},       {"0 1c\n", "line 1"}, {"2 1c\n-1 1c\n", "line 2"}, {"9 1c1d\n", "line 1"},
  };
  for (const auto& [text, where] : bad) {
    std::vector<ReplayEvent> ev;
    std::string err;
    EXPECT_FALSE(parse_replay(text, ev, err)) << text;
    EXPECT_EQ(err.rfind(where, 0), 0u) << text << " -> " << err;
  }
}

TEST(Replay, BoundsAndOddBytesAreNamedPlainly) {
  // Correct in form but for its length: the padding alone is MAX_REPLAY_LINE spaces, so only the
  // length check can refuse it.
  const std::string long_line = "1 " + std::string(MAX_REPLAY_LINE, ' ') + "1c\n";
  // The rows with a NUL pass an explicit length, because a std::string built from a plain literal
  // would stop at that NUL. An escape character in a bad token must come back spelled out as \x1b,
  // so that printing the message can't drive the terminal.
  const std::pair<std::string, std::string> bad[] = {
      {long_line, "line 1: longer than 4096 characters"},
      {std::string("1 1c\n2 1\0c\n", 12), "line 2: holds a NUL byte"},
      {std::string("# \0\n", 4), "line 1: holds a NUL byte"},
      {"99999999999999999999 1c\n",
       "line 1: frame 99999999999999999999 is past the last frame a run can count to "
       "(9223372036854775807)"},
      {"3 \x1b[2J\n", "line 1: \"\\x1b[2J\" is not a byte"},
  };
  for (const auto& [text, message] : bad) {
    std::vector<ReplayEvent> ev;
    std::string err;
    EXPECT_FALSE(parse_replay(text, ev, err));
    EXPECT_EQ(err.rfind(message, 0), 0u) << err;
  }
  // Frames past 32 bits are counted, not cut.
  std::vector<ReplayEvent> ev;
  std::string err;
  ASSERT_TRUE(parse_replay("1234567890 1c\n9223372036854775807 9c\n", ev, err)) << err;
  EXPECT_EQ(ev[0].frame, 1234567890);
  EXPECT_EQ(ev[1].frame, INT64_MAX);
}

// "FRAME j X Y B1 B2 B3 B4": what the joystick port reports from that frame
// on (the older five-number form has joystick B's buttons released); the
// recorder writes all four buttons, and keyboard lines stay as they were.
TEST(Replay, JoystickLinesRoundTrip) {
  std::vector<ReplayEvent> ev;
  std::vector<ReplayJoy> joy;
  std::string err;
  // In a reading's button byte the high four bits are the buttons, and a pressed button clears its
  // bit: 0x10 and 0x20 for A's two, 0x40 and 0x80 for B's. So "1 0" gives 0xE0, "1 0 1 0" clears
  // 0x10 and 0x40 and gives 0xA0, and "0 0 0 1" gives 0x70.
  ASSERT_TRUE(
      parse_replay("1 j 25 25 0 0\n3 1c\n3 j 5 48 1 0 # left, down, fire\n9 j 25 0 1 1\n"
                   "11 j 25 25 1 0 1 0\n12 j 25 25 0 0 0 1\n",
                   ev, err, &joy))
      << err;
  ASSERT_EQ(ev.size(), 1u);
  ASSERT_EQ(joy.size(), 5u);
  EXPECT_EQ(joy[1].frame, 3);
  EXPECT_EQ(joy[1].reading, (JoyReading{5, 48, 0xE0}));
  EXPECT_EQ(joy[2].reading, (JoyReading{25, 0, 0xC0}));
  EXPECT_EQ(joy[3].reading, (JoyReading{25, 25, 0xA0})) << "button 1 of A and of B";
  EXPECT_EQ(joy[4].reading, (JoyReading{25, 25, 0x70})) << "button 2 of B";

  ReplayJoystick stick(joy);
  EXPECT_TRUE(stick.present());
  int x = 0, y = 0;
  const std::pair<int, JoyReading> want[] = {{1, {25, 25, 0xF0}},  {2, {25, 25, 0xF0}}, {3, {5, 48, 0xE0}},
                                             {8, {5, 48, 0xE0}},   {9, {25, 0, 0xC0}},  {10, {25, 0, 0xC0}},
                                             {11, {25, 25, 0xA0}}, {20, {25, 25, 0x70}}};
  for (const auto& [frame, r] : want) {
    stick.advance(frame);
    stick.axes(&x, &y);
    EXPECT_EQ((JoyReading{x, y, stick.buttons()}), r) << "frame " << frame;
  }
  EXPECT_FALSE(ReplayJoystick({}).present()) << "a file without joystick lines: no joystick";

  const char* path = "replay_joystick_test.replay";
  {
    // The block ends the recorder's life before the file is opened for reading.
    ReplayRecorder rec;
    ASSERT_TRUE(rec.open(path));
    // Keyboard and joystick calls on the same frame are mixed here on purpose: the file must keep
    // the order of the calls, not group them by kind.
    rec.byte(1, 0x39);
    rec.joystick(1, {5, 48, 0xE0});
    rec.byte(1, 0xb9);
    rec.joystick(4, {25, 25, 0xC0});
    rec.joystick(5, {25, 25, 0x20});
    rec.finish(6);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "1 39\n1 j 5 48 1 0 0 0\n1 b9\n4 j 25 25 1 1 0 0\n5 j 25 25 1 0 1 1\n"
            "# the run ended after frame 6 (replay it with --frames 6)\n");
  // The vectors still hold the first parse's one event and five readings. Sizes of 2 and 3
  // afterwards show that parse_replay replaces their contents. The closing line that finish wrote
  // is a comment to the parser.
  ASSERT_TRUE(parse_replay(text.str(), ev, err, &joy)) << err;
  EXPECT_EQ(ev.size(), 2u);
  ASSERT_EQ(joy.size(), 3u);
  EXPECT_EQ(joy[2].reading, (JoyReading{25, 25, 0x20})) << "every button read back as recorded";
  std::remove(path);

  // Two or four buttons are the only counts taken, so three or five are errors. Buttons are 0 or
  // 1, and axes run from 0 to 999.
  for (const char* bad :
       {"3 j 25 25 0\n", "3 j 25 25 0 2\n", "3 j -1 25 0 0\n", "3 j 1000 25 0 0\n", "3 j 25 25 0 0 1\n",
        "3 j 25 25 0 0 1 1 1\n", "3 j 25 25 0 0 2 0\n", "3 j 25 25 0 0 0 x\n", "3 j\n", "3 j x 25 0 0\n"}) {
    EXPECT_FALSE(parse_replay(bad, ev, err, &joy)) << bad;
    EXPECT_EQ(err.rfind("line 1", 0), 0u) << bad << " -> " << err;
  }
}

TEST(Replay, SourceFeedsEachByteBeforeItsFrame) {
  std::vector<ReplayEvent> ev;
  std::string err;
  ASSERT_TRUE(parse_replay("2 01\n2 81\n4 39\n", ev, err));
  ReplaySource src(ev);
  std::vector<std::pair<int, int>> got;
  // The callback captures nothing and gets its state through the void pointer, so the list and the
  // current frame travel together in this struct.
  struct Ctx {
    std::vector<std::pair<int, int>>* got;
    int frame;
  } ctx{&got, 0};
  // Frames 1, 3 and 5 have no events and must deliver nothing; both bytes of frame 2 come from a
  // single pump, in file order.
  for (int f = 1; f <= 5; ++f) {
    ctx.frame = f;
    src.pump(
        f,
        [](void* c, uint8_t b) {
          auto* x = static_cast<Ctx*>(c);
          x->got->push_back({x->frame, b});
        },
        &ctx);
  }
  const std::vector<std::pair<int, int>> want = {{2, 0x01}, {2, 0x81}, {4, 0x39}};
  EXPECT_EQ(got, want);
}

TEST(Clock, VirtualClockRunsSixtyFramesASecondWithTheRemainderCarried) {
  VirtualClock c;
  EXPECT_EQ(c.ticks(), 0u);      // end of frame 1: the origin
  EXPECT_EQ(c.ticks(), 19886u);  // 1193180 / 60 = 19886.33
  EXPECT_EQ(c.ticks(), 39772u);
  EXPECT_EQ(c.ticks(), 59659u);  // the thirds add up to a whole tick
  // Sixty steps after the origin make exactly one second. Truncating each step would lose the
  // thirds: thirty steps of 19886 are 596580, short of the 596590 that frame 31 must reach for rt2
  // to become 1.
  EXPECT_EQ(frame_ticks(61), PIT_HZ);
  // rt2 = ticks / 596590 at the end of frame n is (n - 1) / 30.
  for (uint64_t n : {1u, 30u, 31u, 32u, 61u, 3841u, 100000u}) EXPECT_EQ(frame_ticks(n) / 596590, (n - 1) / 30) << n;
}

TEST(Trace, LineHasEveryKeyInOrderAndHashes) {
  auto g = std::make_unique<Game>();
  g->sound.cues[0] = 4;
  g->sound.cues[1] = 5;
  g->sound.cuecount = 2;
  g->play.bo[0].life = 6000;
  char buf[16384];
  // The picture's hash is handed in, not worked out here, so any recognisable value will do.
  const size_t n = format_trace_line(*g, Flow{}, 7, 0x0123456789abcdefull, buf, sizeof buf);
  const std::string line(buf, n);
  const char* keys[] = {"frame",         "stflag",          "menuselect", "realt",     "rt2",        "dac",
                        "pallet_hash",   "frame_hash",      "cues",       "music",     "effectflag", "musicflag",
                        "leftvolum",     "sb_mod_volume",   "score",      "myshipnum", "numspwp",    "crtblpower",
                        "misnum",        "sbnum",           "ms_x",       "ms_y",      "mapflag",    "tcnt",
                        "encnt",         "blcnt",           "eblcnt",     "itemnum",   "colcnt",     "scolcnt",
                        "playerdieflag", "playerstartflag", "endflag",    "fadeccnt",  "bossflag",   "bossdieflag",
                        "boss_x",        "boss_y",          "boss_life",  "spwpflag",  "spwpcnt"};
  size_t at = 0;
  // Each search starts where the last key was found, which enforces the order. The quotes and
  // colon keep "frame" from matching "frame_hash". A missing key must stop the test, since its
  // position can't serve as the next start.
  for (const char* k : keys) {
    const size_t p = line.find(std::string("\"") + k + "\":", at);
    ASSERT_NE(p, std::string::npos) << k;
    at = p;
  }
  EXPECT_NE(line.find("\"frame\":7,"), std::string::npos);
  EXPECT_NE(line.find("\"frame_hash\":\"0123456789abcdef\""), std::string::npos);
  EXPECT_NE(line.find("\"cues\":[4,5]"), std::string::npos);
  EXPECT_NE(line.find("\"boss_life\":6000"), std::string::npos);
  EXPECT_EQ(line.back(), '\n');
  // FNV-1a 64 of the 768 zero bytes of a fresh palette.
  uint8_t zeros[768] = {};
  char want[64];
  std::snprintf(want, sizeof want, "\"pallet_hash\":\"%016llx\"",
                static_cast<unsigned long long>(fnv1a64(zeros, sizeof zeros)));
  EXPECT_NE(line.find(want), std::string::npos);
}

TEST(Trace, Fnv1aKnownValues) {
  // With no bytes the result is FNV-1a's starting value, and the null pointer must not be read.
  EXPECT_EQ(fnv1a64(nullptr, 0), 0xcbf29ce484222325ull);
  const uint8_t a[] = {'a'};
  EXPECT_EQ(fnv1a64(a, 1), 0xaf63dc4c8601ec8cull);
  // A byte array and not a string literal, whose closing NUL would be easy to hash by mistake.
  const uint8_t foobar[] = {'f', 'o', 'o', 'b', 'a', 'r'};
  EXPECT_EQ(fnv1a64(foobar, 6), 0x85944171f73967e8ull);
}

// The picture hasher takes the chain up again where a picture first
// differs from the one before: it must give the whole picture's hash
// whatever changed, wherever.
TEST(Trace, PictureHashIsTheWholePicturesHashFrameAfterFrame) {
  // One hasher serves all the checks, because what is tested is the state it carries from one
  // picture to the next.
  PictureHasher hasher;
  // 512 rows, of which the first 480 are the picture and the last 32 the margin.
  std::vector<uint8_t> pic(640 * 512, 0);
  uint32_t seed = 3;
  // A fixed seed and unsigned wrap-around give the same pixels on each run. The top byte is used
  // for colours, as the low bits of such a generator repeat quickly.
  const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  const auto check = [&](const char* what) {
    EXPECT_EQ(hasher.hash(pic.data()), fnv1a64(pic.data(), 640 * 480)) << what;
  };
  // An all-zero first picture matters: a hasher that compared it with a zeroed memory and took it
  // for unchanged would return no valid hash.
  check("first picture");
  check("the same again");
  pic[640 * 479 + 639] = 9;
  check("the last pixel changed");
  pic[0] = 1;
  check("the first pixel changed");
  pic[640 * 480] = 5;  // a margin row: not part of the picture
  check("a margin row changed");
  // Two separate changes: taking the chain up at row 200 is right only if it then runs on through
  // row 300 to the end.
  pic[640 * 200 + 17] = 4;
  pic[640 * 300] = 4;
  check("two middle rows changed");
  pic[640 * 300] = 0;
  check("one changed back");
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 5; ++k) pic[next() % (640 * 480)] = static_cast<uint8_t>(next() >> 24);
    check("random pixels changed");
  }
}

}  // namespace
}  // namespace vs
