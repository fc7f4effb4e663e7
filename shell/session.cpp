#include "shell/session.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/clocks.h"
#include "platform/headless.h"
#include "platform/joystick.h"
#include "platform/mouse.h"
#include "platform/sdl.h"
#include "platform/window.h"
#include "platform/video.h"
#include "resources/resources.h"
#include "shell/frameloop.h"
#include "shell/shot.h"

namespace vs {

Session::Session(Options o) : opt_(std::move(o)), game_(std::make_unique<Game>()) {}

Session::~Session() { shutdown(); }

int Session::fail(int status, const std::string& message) {
  std::fprintf(stderr, "vshoot: %s\n", message.c_str());
  return status;
}

// Give back the window and the keyboard, and stop the sound: what a
// start-up failure after the mode switch undoes before it reports.
void Session::release_machine() {
  keys_.reset();
  window_keys_.reset();
  replay_keys_.reset();
  mouse_.reset();
  joystick_.reset();
  display_ = nullptr;
  window_.reset();
  headless_display_.reset();
  if (sound_up_) {
    sound_shutdown(game_->sound);
    sound_up_ = false;
  }
  if (!opt_.headless) close_machine();
}

int Session::startup() {
  Game& g = *game_;
  // The harness's own files first, so a bad one stops us before anything.
  if (!opt_.replay.empty()) {
    std::ifstream in(opt_.replay, std::ios::binary);
    if (!in) return fail(2, opt_.replay + ": cannot open the replay file");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ReplayEvent> events;
    std::string error;
    if (!parse_replay(text.str(), events, error)) return fail(2, opt_.replay + ": " + error);
    replay_keys_ = std::make_unique<ReplaySource>(std::move(events));
  }
  if (!opt_.trace.empty() && !trace_.open(opt_.trace)) return fail(2, opt_.trace + ": cannot create the trace file");
  if (!opt_.record.empty() && !recorder_.open(opt_.record))
    return fail(2, opt_.record + ": cannot create the record file");

  // 1-4: the sound library, the effects and the module. A failure has
  // printed its own message.
  SoundConfig sc;
  sc.headless = opt_.headless;
  sc.audio_out = opt_.audio_out;
  sc.datadir = opt_.data;
  if (!sound_startup(g.sound, sc)) return 1;
  sound_up_ = true;

  // 5-6: the display.
  if (opt_.headless) {
    headless_display_ = std::make_unique<HeadlessDisplay>();
    display_ = headless_display_.get();
  } else {
    WindowOptions wo;
    wo.scale = opt_.scale;
    wo.fullscreen = opt_.fullscreen;
    std::string error;
    window_ = open_window(wo, error);
    if (!window_) {
      release_machine();
      return fail(1, error);
    }
    display_ = &window_->display();
  }
  // The same frame clock in both: the window paces frames to real time.
  clock_ = std::make_unique<VirtualClock>();

  // 7: the keyboard.
  setting_interrupt(g.input);
  if (window_) window_keys_ = window_->make_keys();
  if (window_keys_ && replay_keys_)
    keys_ = std::make_unique<KeySources>(window_keys_.get(), replay_keys_.get());
  else if (replay_keys_)
    keys_ = std::move(replay_keys_);
  else if (window_keys_)
    keys_ = std::move(window_keys_);
  else
    keys_ = std::make_unique<NoKeys>();

  // 8-12: buffers, palette, fonts, graphics. Every file is checked as it is
  // read; the first failure stops the program with the screen given back.
  init(g.gfx.temp);
  if (!g.gfx.temp.allocated()) {
    release_machine();
    return fail(1, "not enough memory for the ten frame buffers (3.2 MB)");
  }
  const DataDir dir{opt_.data};
  if (auto e = load_pictures(dir, g.res, g.video.pallet)) {
    release_machine();
    return fail(1, e->message());
  }
  if (auto e = load_font(dir, g.gfx)) {
    release_machine();
    return fail(1, e->message());
  }
  setpal(g.video);
  if (auto e = loadgrim(dir, g.res, g.gfx)) {
    release_machine();
    return fail(1, e->message());
  }

  // 13-14: mouse and joystick, settled for the whole run.
  if (window_) {
    mouse_ = window_->open_mouse();
    joystick_ = window_->open_joystick();
  }
  g.dev.mouse = mouse_.get();
  g.dev.joy = joystick_.get();
  if (init_mouse(g.dev)) {
    set_max(g.dev, 5119, 3839);
    set_msen(g.dev, 8, 6, 8);
    g.input.mouseflag = 1;
  } else {
    g.input.mouseflag = 0;
  }
  g.input.joystickflag = static_cast<uint8_t>(checkjoystick(g.dev));
  if (g.input.joystickflag && !opt_.record.empty())
    std::fprintf(stderr, "vshoot: note: a joystick is attached; only keyboard bytes are recorded, so the "
                         "recording replays the same only if the joystick is not used\n");

  started_ = true;
  running_ = true;
  return 0;
}

void Session::deliver(void* self, uint8_t byte) {
  auto* s = static_cast<Session*>(self);
  s->recorder_.byte(static_cast<int>(s->frameno_), byte);
  keyboard(s->game_->input, byte);
}

bool Session::frame() {
  if (!running_) return false;
  Game& g = *game_;
  ++frameno_;
  g.sound.cuecount = 0;
  const bool window_open = keys_->pump(static_cast<int>(frameno_), &Session::deliver, this);

  dispatch(g, running_);
  scheduler(g, *clock_);
  display_->waitvsync();
  const uint8_t* picture = g.gfx.temp[0].data();
  display_->present(picture, g.video.dac);
  for (const ShotRequest& s : opt_.shots) {
    std::string error;
    if (s.frame == frameno_ && !write_png_shot(s.file, picture, g.video.dac, error))
      std::fprintf(stderr, "vshoot: %s\n", error.c_str());
  }
  const uint64_t hash = trace_.is_open() ? fnv1a64(picture, SCREEN_BYTES) : 0;
  g.gfx.temp[0].fill(0);
  sound_end_frame(g.sound);
  trace_.write(g, frameno_, hash);

  if (!window_open) running_ = false;  // the window was closed: end as if quit
  if (opt_.frames > 0 && frameno_ >= opt_.frames) running_ = false;
  return running_;
}

void Session::shutdown() {
  if (shut_down_ || !started_) return;
  shut_down_ = true;
  running_ = false;
  Game& g = *game_;
  // 1 the keyboard, 2 the video mode, 3 the buffers, 4 the graphics,
  // 5-7 the sound library, the effects and the module.
  keys_.reset();
  window_keys_.reset();
  replay_keys_.reset();
  mouse_.reset();
  joystick_.reset();
  g.dev = Devices{};
  display_ = nullptr;
  window_.reset();
  headless_display_.reset();
  initfree(g.gfx.temp);
  freegrim(g.res);
  if (sound_up_) {
    sound_shutdown(g.sound);
    sound_up_ = false;
  }
  trace_.close();
  recorder_.finish(frameno_);
  recorder_.close();
  for (const ShotRequest& s : opt_.shots)
    if (s.frame > frameno_)
      std::fprintf(stderr, "vshoot: no shot for frame %ld: the run ended after frame %ld\n", s.frame, frameno_);
  if (!opt_.headless) close_machine();
}

int Session::run() {
  if (const int status = startup(); status != 0) return status;
  while (frame()) {
  }
  shutdown();
  return 0;
}

}  // namespace vs
