// The SDL joystick backend on SDL's virtual devices, so no hardware is
// needed: game controllers and plain joysticks seen as joystick A of the
// game port (active-low button bits 4..7, axis counts 0..50 with the centre
// at 25), read without any event pump, and driving the play frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <algorithm>
#include <chrono>
#include <iterator>

#include "data_dir.h"
#include "fixtures.h"
#include "game/frame.h"
#include "platform/joystick.h"
#include "platform/sdl.h"
#include "shell/frontend.h"
#include "shell/session.h"

namespace vs {
namespace {

// SDL's joystick subsystem alone (no video, no window), with one virtual
// device attached per test.
class SdlJoystickTest : public ::testing::Test {
protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // leave real devices alone
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached; these tests need none";
    const int probe = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0, 0, 0);
    if (probe < 0) GTEST_SKIP() << "this SDL has no virtual joysticks: " << SDL_GetError();
    SDL_JoystickDetachVirtual(probe);
  }
  void TearDown() override {
    joy.reset();
    if (raw) SDL_JoystickClose(raw);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_Quit();
  }

  // Attach a device and open it through the game's backend. A nullptr
  // mapping leaves SDL's own choice; otherwise it is added for the device.
  void attach(SDL_JoystickType type, int axes, int buttons, int hats, const char* mapping = nullptr) {
    index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    ASSERT_GE(index, 0) << SDL_GetError();
    if (mapping) {
      // Mappings name the device without the CRC of its name (bytes 2..3),
      // which SDL matches on its own.
      SDL_JoystickGUID id = SDL_JoystickGetDeviceGUID(index);
      id.data[2] = id.data[3] = 0;
      char guid[33];
      SDL_JoystickGetGUIDString(id, guid, sizeof guid);
      ASSERT_EQ(SDL_GameControllerAddMapping((std::string(guid) + "," + mapping).c_str()), 1) << SDL_GetError();
    }
    raw = SDL_JoystickOpen(index);  // the same device, to move its controls
    ASSERT_NE(raw, nullptr) << SDL_GetError();
    joy = open_sdl_joystick(&bindings);
    ASSERT_NE(joy, nullptr);
  }
  void attach_pad() { attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 15, 0); }
  // Into play, then `pause_button` pauses and, pressed again, lets go.
  void pause_and_go_on(int pause_button, const Bindings& bindings);
  // Not a game controller: SDL has no mapping for an unknown device.
  void attach_stick(int axes = 2, int buttons = 4, int hats = 1) {
    attach(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, hats);
  }

  // A windowed start-up on SDL's dummy video and audio drivers, the pad's
  // presses let through without the keyboard focus the dummy window never
  // gets (the hint is cleared by SDL_Quit): the start-up's status.
  static int start_windowed(Session& s) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int status = s.startup();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    return status;
  }

  void axis(int a, int v) { ASSERT_EQ(SDL_JoystickSetVirtualAxis(raw, a, static_cast<Sint16>(v)), 0); }
  void button(int b, bool down) { ASSERT_EQ(SDL_JoystickSetVirtualButton(raw, b, down ? 1 : 0), 0); }
  void hat(Uint8 v) { ASSERT_EQ(SDL_JoystickSetVirtualHat(raw, 0, v), 0); }
  void release_all(int buttons) {
    for (int b = 0; b < buttons; ++b) button(b, false);
  }
  std::pair<int, int> counts() {
    int x = -1, y = -1;
    joy->axes(&x, &y);
    return {x, y};
  }

  Bindings bindings;  // the player's, for the device attached next
  int index = -1;
  SDL_Joystick* raw = nullptr;
  std::unique_ptr<Joystick> joy;
};

using Counts = std::pair<int, int>;

TEST(SdlJoystickAbsent, NoDeviceNoJoystick) {
  ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  if (SDL_NumJoysticks() == 0) {
    EXPECT_EQ(open_sdl_joystick(), nullptr);
  }
  Devices d;  // and the game sees an empty port
  EXPECT_EQ(checkjoystick(d), 0);
  EXPECT_EQ(joy_button(d), 0xF0);
  int x = 0, y = 0;
  getjoy1xy(d, &x, &y);
  EXPECT_EQ(Counts(x, y), Counts(25, 25));
  SDL_Quit();
}

// Controller buttons A, B, X, Y are the port's buttons 1..4; every bit is
// high while its button is up.
TEST_F(SdlJoystickTest, ControllerButtonsAreActiveLowPortBits) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  ASSERT_TRUE(SDL_IsGameController(index));
  Devices d;
  d.joy = joy.get();
  EXPECT_EQ(checkjoystick(d), 1);
  struct Case {
    unsigned held;  // mask of virtual buttons 0..3 (A, B, X, Y)
    uint8_t port;
  };
  const Case cases[] = {{0, 0xF0}, {1, 0xE0}, {2, 0xD0}, {4, 0xB0}, {8, 0x70}, {3, 0xC0}, {15, 0x00}};
  for (const Case& c : cases) {
    for (int b = 0; b < 4; ++b) button(b, (c.held >> b) & 1);
    EXPECT_EQ(joy->buttons(), c.port) << "held mask " << c.held;
    EXPECT_EQ(joy_button(d), c.port) << "held mask " << c.held;
  }
  release_all(4);
  for (int b = 4; b < 15; ++b) button(b, true);  // start, shoulders, d-pad...
  EXPECT_EQ(joy->buttons(), 0xF0);               // are not the port's buttons
}

// A bound button does what the player chose instead of its own job:
// fire and special as the port's buttons, a game key or the pause as a
// bit for the shell; the unbound ones keep theirs.
TEST_F(SdlJoystickTest, BoundButtonsActAsThePlayerChose) {
  constexpr int a = 0, b = 1, x = 2, y = 3, start = 6, lshoulder = 9, up = 11;  // SDL's virtual layout
  bindings.buttons = {{a, Action::enter},     {x, Action::fire}, {lshoulder, Action::special},
                      {start, Action::pause}, {y, Action::none}, {up, Action::space}};
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  const auto bit = [](Action act) { return static_cast<uint16_t>(1u << static_cast<unsigned>(act)); };
  struct Case {
    int held;
    uint8_t port;
    uint16_t bound, pad;
  };
  const Case cases[] = {
      {a, 0xF0, bit(Action::enter), 0},
      {x, 0xE0, 0, PAD_SOUTH},  // fire is the A button's job, in the menus too
      {lshoulder, 0xC0, 0, PAD_SOUTH | PAD_EAST},
      {start, 0xF0, bit(Action::pause), 0},
      {y, 0xF0, 0, 0},
      {up, 0xF0, bit(Action::space), 0},
      {b, 0xD0, 0, PAD_EAST},  // unbound: as ever
  };
  for (const Case& c : cases) {
    release_all(15);
    button(c.held, true);
    EXPECT_EQ(joy->buttons(), c.port) << "button " << c.held;
    EXPECT_EQ(joy->bound_actions(), c.bound) << "button " << c.held;
    EXPECT_EQ(joy->pad(), c.pad) << "button " << c.held;
    EXPECT_EQ(counts(), Counts(25, 25)) << "button " << c.held;
  }
}

// The counts run 0..50 around 25; an axis counts as pushed (9 or less, above
// 40) from the same deflection, 60.8 % of its travel, in both directions.
TEST_F(SdlJoystickTest, StickCountsAndThresholds) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  struct Case {
    int raw, count;
  };
  const Case cases[] = {
      {0, 25},      {-1, 25},    {-32768, 0}, {32767, 50},  {-19918, 9},
      {-19917, 10}, {19917, 40}, {19918, 41}, {-18022, 11}, {18022, 39},  // 55 %: still centred
      {-21299, 8},  {21298, 42},                                          // 65 %: pushed
  };
  for (const Case& c : cases) {
    axis(0, c.raw);
    axis(1, 0);
    EXPECT_EQ(counts(), Counts(c.count, 25)) << "x raw " << c.raw;
    axis(0, 0);
    axis(1, c.raw);
    EXPECT_EQ(counts(), Counts(25, c.count)) << "y raw " << c.raw;
  }
}

// The d-pad moves the ship like the stick pushed to its end.
TEST_F(SdlJoystickTest, ControllerDpadReadsAsTheSticksEnds) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  constexpr int up = 11, down = 12, left = 13, right = 14;  // SDL's virtual controller layout
  struct Case {
    int pressed;
    Counts want;
  };
  for (const Case& c : {Case{up, {25, 0}}, Case{down, {25, 50}}, Case{left, {0, 25}}, Case{right, {50, 25}}}) {
    release_all(15);
    button(c.pressed, true);
    EXPECT_EQ(counts(), c.want) << "d-pad button " << c.pressed;
  }
  release_all(15);
  EXPECT_EQ(counts(), Counts(25, 25));
}

// A change is seen at the next read with nothing else pumping SDL's
// events: the game port is read, not waited on.
TEST_F(SdlJoystickTest, ReadsSampleTheDeviceWithoutAnEventPump) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  EXPECT_EQ(joy->buttons(), 0xF0);
  button(0, true);
  EXPECT_EQ(joy->buttons(), 0xE0);
  axis(0, 32767);
  axis(1, -32768);
  EXPECT_EQ(counts(), Counts(50, 0));
}

// A device that SDL cannot map is read as a plain joystick: buttons 0..3,
// axes 0 and 1, and its first hat like a d-pad.
TEST_F(SdlJoystickTest, PlainJoystickButtonsAxesAndHat) {
  ASSERT_NO_FATAL_FAILURE(attach_stick());
  ASSERT_FALSE(SDL_IsGameController(index));
  button(1, true);
  EXPECT_EQ(joy->buttons(), 0xD0);
  button(1, false);
  button(3, true);
  EXPECT_EQ(joy->buttons(), 0x70);
  button(3, false);
  axis(0, -32768);
  axis(1, 32767);
  EXPECT_EQ(counts(), Counts(0, 50));
  axis(0, 0);
  axis(1, 0);
  struct Case {
    Uint8 hat;
    Counts want;
  };
  const Case cases[] = {{SDL_HAT_CENTERED, {25, 25}}, {SDL_HAT_UP, {25, 0}},     {SDL_HAT_DOWN, {25, 50}},
                        {SDL_HAT_LEFT, {0, 25}},      {SDL_HAT_RIGHT, {50, 25}}, {SDL_HAT_LEFTUP, {0, 0}},
                        {SDL_HAT_RIGHTDOWN, {50, 50}}};
  for (const Case& c : cases) {
    hat(c.hat);
    EXPECT_EQ(counts(), c.want) << "hat " << int(c.hat);
  }
}

// Fewer controls than the port has: the missing ones read as released and
// centred.
TEST_F(SdlJoystickTest, PlainJoystickWithFewControls) {
  ASSERT_NO_FATAL_FAILURE(attach_stick(1, 1, 0));
  EXPECT_EQ(joy->buttons(), 0xF0);
  button(0, true);
  axis(0, 32767);
  EXPECT_EQ(joy->buttons(), 0xE0);
  EXPECT_EQ(counts(), Counts(50, 25));
}

// A controller that needs a mapping of its own is read through it, not by
// its raw button and axis numbers.
TEST_F(SdlJoystickTest, ControllerThroughAnAddedMapping) {
  const char* mapping = "Test Pad,a:b5,b:b4,x:b3,y:b2,leftx:a2,lefty:a3,";
  ASSERT_NO_FATAL_FAILURE(attach(SDL_JOYSTICK_TYPE_UNKNOWN, 4, 6, 0, mapping));
  ASSERT_TRUE(SDL_IsGameController(index));
  button(0, true);  // raw button 0 is unmapped
  EXPECT_EQ(joy->buttons(), 0xF0);
  button(5, true);  // A
  EXPECT_EQ(joy->buttons(), 0xE0);
  button(2, true);  // Y
  EXPECT_EQ(joy->buttons(), 0x60);
  axis(0, -32768);  // raw axis 0 is unmapped
  EXPECT_EQ(counts(), Counts(25, 25));
  axis(2, 32767);
  axis(3, -32768);
  EXPECT_EQ(counts(), Counts(50, 0));
}

// Pulled out in play: every button reads released and the stick centred.
TEST_F(SdlJoystickTest, UnpluggedDeviceReadsReleasedAndCentred) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  button(0, true);
  axis(0, 32767);
  ASSERT_EQ(joy->buttons(), 0xE0);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  index = -1;
  EXPECT_EQ(joy->buttons(), 0xF0);
  EXPECT_EQ(counts(), Counts(25, 25));
}

// The whole way from the device to the ship: the stick's ends move it by the
// joystick rows (16 across, 12 down), button A fires once per press, A and B
// together start a strike.
TEST_F(SdlJoystickTest, PadDrivesThePlayFrame) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  auto g = test::make_game();
  start_new_game(g->play);
  g->play.playerstartflag = 0;
  g->play.fadeccnt = 100;
  g->dev.joy = joy.get();
  g->input.joystickflag = static_cast<uint8_t>(checkjoystick(g->dev));
  Play& p = g->play;

  axis(0, 32767);
  game(*g, 0);
  EXPECT_EQ(p.ms.x, 336);
  axis(0, 0);
  axis(1, 32767);
  game(*g, 0);
  EXPECT_EQ(p.ms.x, 336);
  EXPECT_EQ(p.ms.y, 412);
  axis(1, 0);

  EXPECT_EQ(p.BL.count, 0);
  button(0, true);
  game(*g, 0);
  EXPECT_EQ(p.jbutton, 0xE0);
  const int volley = p.BL.count;
  EXPECT_EQ(volley, 1);
  game(*g, 0);  // held: no second volley
  EXPECT_EQ(p.BL.count, volley);

  button(1, true);  // A and B together
  game(*g, 0);
  EXPECT_EQ(p.numspwp, 2);
  EXPECT_EQ(p.spwpflag, 1);
}

// A windowed start-up finds the pad (and, on a driver without a pointer, no
// mouse), and play reads it from the first frame. SDL passes a pad's presses
// on only while one of the program's windows has the keyboard focus, like
// the keys; the dummy driver's window never gets it, so the test lifts that.
TEST_F(SdlJoystickTest, WindowedStartupFindsThePad) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  joy.reset();  // the session opens its own
  const std::string dir = test::fixture_data("sdl-joystick-session");
  ASSERT_FALSE(dir.empty());
  Options o;
  o.data = dir;
  Session s(o);
  ASSERT_EQ(start_windowed(s), 0);
  Game& g = s.game();
  EXPECT_EQ(g.input.joystickflag, 1);
  EXPECT_EQ(g.input.mouseflag, 0);
  for (uint8_t b : {0x39, 0xb9, 0x00, 0x39, 0xb9, 0x00, 0x1c, 0x9c}) {
    if (b == 0x00) {
      ASSERT_TRUE(s.frame());  // Space, Space, Enter: play from the fourth frame
      continue;
    }
    keyboard(g.input, b);
  }
  ASSERT_TRUE(s.frame());
  ASSERT_EQ(s.flow().stflag, 3);
  axis(0, 32767);
  button(0, true);
  ASSERT_TRUE(s.frame());
  EXPECT_EQ(g.play.ms.x, 336);
  EXPECT_EQ(g.play.jbutton, 0xE0);
  EXPECT_EQ(g.play.BL.count, 1);
  s.shutdown();
  raw = nullptr;  // SDL has let go of everything
  index = -1;
}

// A player with nothing but a controller: from the logo through the menu
// into play, through the game over back to the menu, and out through the
// quit prompt. The recording (key bytes from the pad outside play, joystick
// lines in play) replays headless to the same trace, line for line, but for
// the music flag: the windowed sound device plays the song in real time and
// may reach its end at another frame than the headless output does.
TEST_F(SdlJoystickTest, ControllerOnlyRunRecordsAndReplays) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  joy.reset();
  const std::string dir = test::fixture_data("sdl-controller-only");
  ASSERT_FALSE(dir.empty());
  const std::string rec = dir + "/pad.replay", window_trace = dir + "/window.trace",
                    replay_trace = dir + "/replay.trace";
  Options o;
  o.data = dir;
  o.record = rec;
  o.trace = window_trace;
  o.frames = 6000;  // a cap far beyond the run
  long last = 0;
  {
    Session s(o);
    ASSERT_EQ(start_windowed(s), 0);
    Game& g = s.game();
    constexpr int A = 0, B = 1, UP = 11, DOWN = 12, LEFT = 13;
    // Press a button for two frames and let go for two, so the pad's bytes
    // go out as a key stroke.
    bool running = true;
    const auto stroke = [&](int b) {
      button(b, true);
      for (int i = 0; i < 2 && running; ++i) running = s.frame();
      button(b, false);
      for (int i = 0; i < 2 && running; ++i) running = s.frame();
    };
    const auto until = [&](const char* what, auto cond) {
      while (running && !cond()) running = s.frame();
      ASSERT_TRUE(running) << "the run ended waiting for " << what;
    };
    ASSERT_NO_FATAL_FAILURE(until("the menu", [&] { return s.flow().stflag == 2; }));
    stroke(DOWN);
    EXPECT_EQ(s.flow().menuselect, 1) << "the d-pad walks the menu";
    stroke(UP);
    EXPECT_EQ(s.flow().menuselect, 0);
    stroke(A);
    ASSERT_EQ(s.flow().stflag, 3) << "the south button starts a game";
    ASSERT_EQ(s.flow().menuselect, 0);
    button(LEFT, true);  // in play the d-pad steers; it sends no key
    for (int i = 0; i < 4; ++i) running = s.frame();
    button(LEFT, false);
    EXPECT_LT(g.play.ms.x, 320);
    EXPECT_EQ(g.input.scan[0x4B], 0) << "the d-pad pressed a key in play";
    ASSERT_NO_FATAL_FAILURE(until("the game-over picture", [&] {
      return g.play.endflag == 1 && g.play.playerdieflag == 0 && g.play.playerstartflag == 0;
    }));
    stroke(A);
    ASSERT_EQ(s.flow().stflag, 2) << "the south button leaves the game over";
    stroke(B);
    ASSERT_EQ(s.flow().stflag, 4) << "the east button opens the quit prompt";
    stroke(LEFT);
    EXPECT_EQ(s.front().yesnoflag, 1) << "left moves to yes";
    stroke(A);
    EXPECT_FALSE(running) << "yes ends the program";
    last = s.frameno();
    s.shutdown();
  }
  raw = nullptr;
  index = -1;
  ASSERT_LT(last, o.frames);

  Options h;
  h.headless = true;
  h.data = dir;
  h.replay = rec;
  h.trace = replay_trace;
  {
    Session s(h);
    ASSERT_EQ(s.run(), 0);
    EXPECT_EQ(s.frameno(), last) << "the replay ended elsewhere";
  }
  std::ifstream a(window_trace), b(replay_trace);
  std::string la, lb;
  const std::regex music("\"music\":[01],");
  for (long n = 1; std::getline(a, la); ++n) {
    ASSERT_TRUE(std::getline(b, lb)) << "the replay's trace ends at line " << n;
    ASSERT_EQ(std::regex_replace(la, music, ""), std::regex_replace(lb, music, "")) << "line " << n;
  }
  EXPECT_FALSE(std::getline(b, lb)) << "the replay's trace runs on";
}

// Recording never changes play. Holding button 1 and pressing button 3
// (the pad's X, joystick B's first button) fires a volley at each change
// of the buttons, recorded or not; the recording holds all four buttons and
// replays headless to the same trace. Back leaves the game for the menu.
TEST_F(SdlJoystickTest, RecordingKeepsEveryButtonAndBackLeavesAGame) {
  const std::string dir = test::fixture_data("sdl-pad-record");
  ASSERT_FALSE(dir.empty());
  {
    std::ofstream keys(dir + "/start.replay");
    keys << "1 39 b9\n2 39 b9\n3 1c 9c\n";  // Space, Space, Enter: play from frame 4
  }
  constexpr int A = 0, X = 2, BACK = 4;
  struct Run {
    std::vector<std::string> trace;  // without the music flag (see above)
    int volleys_on_x = 0;            // frames pressing X that fired
    int menu_after_back = -1;        // stflag once Back was pressed in play
    long last = 0;
  };
  const std::regex music("\"music\":[01],"), shot("\"cues\":\\[([0-9]+,)*4[\\],]");
  const auto read_trace = [&](const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(std::regex_replace(l, music, ""));
    return lines;
  };
  // Each run gets a pad of its own: a session's end lets go of SDL.
  const auto run_pad = [&](const std::string& record) {
    Run r;
    EXPECT_EQ(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    attach_pad();
    joy.reset();
    Options o;
    o.data = dir;
    o.replay = dir + "/start.replay";
    o.trace = dir + "/window" + (record.empty() ? "" : "-recorded") + ".trace";
    o.record = record;
    o.frames = 1000;  // a cap far beyond the run
    {
      Session s(o);
      if (start_windowed(s) != 0) {
        ADD_FAILURE() << "no windowed start";
        return r;
      }
      for (int f = 0; f < 4; ++f) s.frame();
      EXPECT_EQ(s.flow().stflag, 3) << "in play";
      std::vector<long> x_frames;
      button(A, true);
      for (int f = 0; f < 3; ++f) s.frame();
      for (int press = 0; press < 3; ++press) {
        button(X, true);
        s.frame();
        x_frames.push_back(s.frameno());
        for (int f = 0; f < 2; ++f) s.frame();
        button(X, false);
        for (int f = 0; f < 3; ++f) s.frame();
      }
      button(A, false);
      button(BACK, true);
      for (int f = 0; f < 2; ++f) s.frame();
      button(BACK, false);
      for (int f = 0; f < 2; ++f) s.frame();
      r.menu_after_back = s.flow().stflag;
      r.last = s.frameno();
      s.shutdown();
      raw = nullptr;
      index = -1;
      r.trace = read_trace(o.trace);
      for (long f : x_frames)
        if (f <= static_cast<long>(r.trace.size()) && std::regex_search(r.trace[static_cast<size_t>(f - 1)], shot))
          ++r.volleys_on_x;
    }
    return r;
  };
  const Run plain = run_pad("");
  const std::string rec = dir + "/pad.replay";
  const Run recorded = run_pad(rec);
  EXPECT_EQ(plain.volleys_on_x, 3) << "button 3 with button 1 held fires at each press";
  EXPECT_EQ(recorded.volleys_on_x, 3) << "recording kept button 3 from firing";
  EXPECT_EQ(plain.menu_after_back, 2) << "Back leaves the game for the menu";
  EXPECT_EQ(recorded.trace, plain.trace) << "the recorded run played otherwise";
  std::ifstream in(rec);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(" j 25 25 1 0 1 0\n"), std::string::npos) << "no four-button line:\n" << text;

  Options h;
  h.headless = true;
  h.data = dir;
  h.replay = rec;
  h.trace = dir + "/replay.trace";
  h.frames = recorded.last;
  {
    Session s(h);
    ASSERT_EQ(s.run(), 0);
  }
  EXPECT_EQ(read_trace(h.trace), recorded.trace) << "the recording replays otherwise";
}

}  // namespace
}  // namespace vs

namespace vs {
namespace {

// The pad's Start in play holds the game as the pause key does: the next
// frame waits, no trace line is written while it waits, and a second press
// of Start lets it go on. (A helper thread is the player: the game's thread
// is the one held.)
TEST_F(SdlJoystickTest, StartPausesPlayUntilPressedAgain) {
  ASSERT_NO_FATAL_FAILURE(pause_and_go_on(SDL_CONTROLLER_BUTTON_START, {}));
}

// A button the player made the pause ("button x = pause") does the same.
TEST_F(SdlJoystickTest, ABoundPauseButtonPausesAndGoesOn) {
  Bindings b;
  b.buttons.push_back({SDL_CONTROLLER_BUTTON_X, Action::pause});
  ASSERT_NO_FATAL_FAILURE(pause_and_go_on(SDL_CONTROLLER_BUTTON_X, b));
}

void SdlJoystickTest::pause_and_go_on(int pause_button, const Bindings& bindings) {
  ASSERT_NO_FATAL_FAILURE(attach_pad());
  joy.reset();
  const std::string dir = test::fixture_data("sdl-pad-pause-" + std::to_string(pause_button));
  ASSERT_FALSE(dir.empty());
  Options o;
  o.data = dir;
  o.trace = dir + "/window.trace";
  o.bindings = bindings;
  Session s(o);
  ASSERT_EQ(start_windowed(s), 0);
  Game& g = s.game();
  for (uint8_t b : {0x39, 0xb9, 0x00, 0x39, 0xb9, 0x00, 0x1c, 0x9c}) {
    if (b == 0x00) {
      ASSERT_TRUE(s.frame());
      continue;
    }
    keyboard(g.input, b);
  }
  ASSERT_TRUE(s.frame());
  ASSERT_EQ(s.flow().stflag, 3);
  const int START = pause_button;
  const auto lines = [&] {
    std::ifstream t(o.trace);
    return std::count(std::istreambuf_iterator<char>(t), std::istreambuf_iterator<char>(), '\n');
  };
  button(START, true);
  ASSERT_TRUE(s.frame());  // the frame that reads the press
  const long paused_at = s.frameno();
  button(START, false);
  long written_during = -1, written_before = -1;
  std::thread player([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    written_before = lines();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    written_during = lines();
    button(START, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    button(START, false);
  });
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(s.frame());  // held until the second press
  const auto held = std::chrono::steady_clock::now() - t0;
  player.join();
  EXPECT_GE(held, std::chrono::milliseconds(400)) << "the frame did not wait for the second press";
  EXPECT_EQ(s.frameno(), paused_at + 1);
  EXPECT_EQ(written_before, written_during) << "trace lines were written while paused";
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.frame());
  EXPECT_EQ(s.frameno(), paused_at + 6) << "play goes on after the pause";
  s.shutdown();
  raw = nullptr;
  index = -1;
}

}  // namespace
}  // namespace vs
