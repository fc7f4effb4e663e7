#include "shell/session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <filesystem>
#include <string_view>

#include "platform/clocks.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/joystick.h"
#include "platform/mouse.h"
#include "platform/printable.h"
#include "platform/sdl.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "platform/video.h"
#include "render/text.h"
#include "resources/datafiles.h"
#include "resources/resources.h"
#include "sound/audio_output.h"
#include "shell/frameloop.h"
#include "shell/icon.h"
#include "shell/screenshots.h"
#include "shell/settingsfile.h"
#include "shell/shot.h"

namespace vs {

Session::Session(Options o) : opt_(std::move(o)), game_(std::make_unique<Game>()) {}

Session::~Session() { shutdown(); }

// Give back the keyboard, the pointing devices and the display.
void Session::release_devices() {
  keys_.reset();
  window_keys_.reset();
  replay_keys_.reset();
  mouse_.reset();
  latched_.reset();
  replay_joy_.reset();
  joystick_.reset();
  game_->dev = Devices{};
  display_ = nullptr;
  window_.reset();
  headless_display_.reset();
}

void Session::stop_sound() {
  if (!sound_up_) return;
  sound_shutdown(game_->sound);
  sound_up_ = false;
}

// A run that never started leaves no output behind: the sound's recording,
// the trace and the key recording go with the machine, then the failure is
// reported. The exit status: the failure's, or 128 + N when stop signal N
// ended the message box.
int Session::unwind_startup(const StartFailure& failed) {
  sb_record_discard(game_->sound.sb);
  release_devices();
  stop_sound();
  if (!opt_.headless) close_machine();
  std::string told = game_->sound.start_error;  // the sound library's message is already out
  if (!failed.message.empty()) {
    const std::string message = printable_lines(failed.message);
    std::fprintf(stderr, "vshoot: %s\n", message.c_str());
    told = "vshoot: " + message + "\n";
  }
  if (const std::string hint = printable_lines(startup_hint(failed)); !hint.empty()) {
    // After a message without a line end of its own ("Driver error: ..."),
    // the hint goes on a line of its own.
    if (!told.empty() && told.back() != '\n') {
      std::fputc('\n', stderr);
      told += '\n';
    }
    std::fprintf(stderr, "vshoot: %s\n", hint.c_str());
    told.append("vshoot: ").append(hint);
  }
  trace_.file().discard();
  recorder_.file().discard();
  // A stop signal during the start (one that ended a wait for a FIFO's
  // reader, say) ends the run as a stop signal does.
  if (const int sig = stop_signal(); sig != 0 && failed.status == 1) return 128 + sig;
  // A box for a player who started the game from the desktop's menu: only
  // for a start-up failure proper (data, sound, display), not for a bad
  // command line or replay, and never in a scripted run.
  int signal = 0;
  if (failed.status == 1 && !opt_.headless && !scripted_run(opt_) && !told.empty() && !::isatty(STDERR_FILENO)) {
    // A box does not wrap its lines: the hint breaks at its parts.
    for (const std::string_view part : {"; ", " (looked"})
      for (size_t at = told.find(part); at != std::string::npos; at = told.find(part, at + 2))
        told[at + part.find(' ')] = '\n';
    if (failed.sound_output && no_data_line({}).empty()) {
      // Only the sound is missing: the box offers to play without it.
      bool accepted = false;
      signal = show_choice_box(game_->sound.start_error +
                                   "\n\nNo sound output could be opened.\n"
                                   "Play without sound?",
                               "Play without sound", accepted);
      retry_silent_ = signal == 0 && accepted;
    } else {
      signal = show_error_box(told);
    }
  }
  return signal != 0 ? 128 + signal : failed.status;
}

namespace {
// A folder as the player named it; the current one by its full name.
std::string where(const std::string& dir) {
  if (!dir.empty() && dir != ".") return dir;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string("the current folder") : cwd.string();
}

// "A, B and C".
std::string folder_list(const std::vector<std::string>& dirs) {
  std::string list;
  for (size_t i = 0; i < dirs.size(); ++i)
    list += (i == 0 ? "" : i + 1 == dirs.size() ? " and " : ", ") + where(dirs[i]);
  return list;
}
}  // namespace

// When the search found not one of the eighteen files in any folder (the
// folder read is the fullest), the line says so first: a player in an
// empty folder learns that before any sound or file detail. `missing`, the
// file that stopped the start, is named after it ("" for none).
std::string Session::no_data_line(const std::string& missing) const {
  if (opt_.data_searched.empty() || data_files_held(opt_.data) > 0) return {};
  std::string line = "no game data found (looked in " + folder_list(opt_.data_searched) + ")";
  if (!missing.empty())
    line += ": data file \"" + missing + "\" is missing from " + where(opt_.data) + ", and so are the other " +
            std::to_string(std::size(DATA_FILES) - 1);
  return opt_.get_pack.empty() ? line : line + "; " + opt_.get_pack;
}

// One more line after a failure's own message: the way out. Without any
// data, that there is none (and, without a sound output, also --nosound).
// For a data file, what is wrong with it in the folder the game read when
// the message does not say (missing, and the folders looked at when none
// held all eighteen; for the sound library's texts, which name no file and
// say "File not found!" for a named pipe too, what the file is), and how to
// get a data pack; without a sound output, --nosound.
std::string Session::startup_hint(const StartFailure& failed) const {
  if (failed.sound_output && !opt_.nosound && !opt_.headless) {
    const std::string no_data = no_data_line({});
    const std::string sound = "no sound output could be opened; start with --nosound to play without sound";
    return no_data.empty() ? sound : no_data + "\nvshoot: " + sound;
  }
  if (failed.file.empty()) return {};
  const std::string name = std::filesystem::path(failed.file).filename().string();
  if (const std::string no_data = no_data_line(name); !no_data.empty()) return no_data;
  const std::string path = data_file_path(opt_.data, name);
  const std::string shown = join_path(where(opt_.data), std::filesystem::path(path).filename().string());
  std::string hint;
  struct stat st {};
  const bool found = ::stat(path.c_str(), &st) == 0;
  const int why = errno;
  if (!found && why != ENOENT && why != ENOTDIR) {
    // There, but not to be had: a link in a circle, a folder we may not enter.
    hint = "data file \"" + shown + "\" cannot be read: " + std::strerror(why);
  } else if (found && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) != 0) {
    hint = "data file \"" + shown + "\" cannot be read: " + std::strerror(errno) + " (its permissions)";
  } else if (!found) {
    hint = "data file \"" + name + "\" is missing from " + where(opt_.data);
    if (const auto& dirs = opt_.data_searched; opt_.data_searched.size() > 1) {
      hint += " (looked in " + folder_list(dirs) + ", none complete)";
    }
  } else if (failed.message.empty()) {  // the sound library's text names no file
    hint = "data file \"" + shown + "\" ";
    hint += S_ISREG(st.st_mode) ? std::string("cannot be used")
                                : "is " + std::string(file_kind(st.st_mode)) + ", not a regular file";
  }
  if (hint.empty() || opt_.get_pack.empty()) return hint.empty() ? opt_.get_pack : hint;
  return hint + "; " + opt_.get_pack;
}

// The start-up steps in the original's order. The first that fails stops
// the start: what the earlier ones took is given back (the window, the
// keyboard, the sound) before the failure is reported.
int Session::startup() {
  using Step = StepResult (Session::*)();
  struct NamedStep {
    Step step;
    const char* what;  // what short memory stopped
  };
  static constexpr NamedStep steps[] = {
      {&Session::open_harness_files, "to read the replay file and open the outputs"},
      {&Session::start_sound, "to start the sound (the effects and the module)"},
      {&Session::open_display, "to open the display"},
      {&Session::install_keyboard, "to install the keyboard"},
      {&Session::load_data, "to load the data files"},
      {&Session::show_window_icon, "to show the window's icon"},
      {&Session::find_pointing_devices, "to find the mouse and joystick"},
  };
  for (const NamedStep& s : steps) {
    // Short memory is a start-up failure like any other: one line, the
    // machine given back, exit 1 (the frame loop allocates nothing).
    StepResult failed;
    try {
      failed = (this->*s.step)();
    } catch (const std::bad_alloc&) {
      failed = StartFailure{1, std::string("not enough memory ") + s.what};
    }
    if (failed) return unwind_startup(*failed);
  }
  started_ = true;
  running_ = true;
  // Outputs written in place (no room for a temporary name) begin only
  // now: a start that failed has left them as they were.
  trace_.file().start();
  recorder_.file().start();
  sb_record_start(game_->sound.sb);
  check_outputs();
  return 0;
}

// The harness's own files first, so a bad one stops us before anything.
Session::StepResult Session::open_harness_files() {
  if (!opt_.replay.empty()) {
    std::string text, error;
    bool short_memory = false;
    if (!read_replay_file(opt_.replay, text, error, &short_memory))
      return StartFailure{short_memory ? 1 : 2, opt_.replay + ": " + error};
    std::vector<ReplayEvent> events;
    std::vector<ReplayJoy> joy;
    if (!parse_replay(text, events, error, &joy)) return StartFailure{2, opt_.replay + ": " + error};
    replay_keys_ = std::make_unique<ReplaySource>(std::move(events));
    if (!joy.empty()) replay_joy_ = std::make_unique<ReplayJoystick>(std::move(joy));
  }
  if (!opt_.trace.empty() && !trace_.open(opt_.trace)) return StartFailure{1, trace_.file().message()};
  if (!opt_.record.empty() && !recorder_.open(opt_.record)) return StartFailure{1, recorder_.file().message()};
  return std::nullopt;
}

// The sound library on the output this run uses (the device, or the
// headless output paced by the frame count), the effects and the module.
// A failure has printed its own message.
Session::StepResult Session::start_sound() {
  SoundConfig sc;
  sc.headless = opt_.headless;
  sc.output = opt_.headless || opt_.nosound ? make_headless_output : make_device_output;
  // How much the desktop's sound server holds, asked before the device opens.
  if (!opt_.headless && !opt_.nosound) hint_server_latency(opt_.audio_latency);
  sc.audio_out = opt_.audio_out;
  sc.datadir = opt_.data;
  sc.stdout_taken = stdout_taken();
  // The game asks for 60 Hz as the original did; the player's rate is the
  // card's least, so the library gives that instead of 5000 Hz.
  sc.audio_rate = opt_.audio_rate;
  if (!sound_startup(game_->sound, sc))
    return StartFailure{1, "", game_->sound.start_file, game_->sound.start_file.empty()};
  sound_up_ = true;
  return std::nullopt;
}

Session::StepResult Session::open_display() {
  if (opt_.headless) {
    headless_display_ = std::make_unique<HeadlessDisplay>();
    display_ = headless_display_.get();
  } else {
    WindowOptions wo;
    wo.scale = opt_.scale;
    wo.geometry = opt_.geometry;
    wo.fullscreen = opt_.fullscreen;
    wo.scaling = opt_.scaling;
    wo.vsync = opt_.vsync;
    wo.notice_font = rom_font_8x8;
    std::string error;
    window_ = open_window(wo, error);
    if (!window_) return StartFailure{1, error};
    display_ = &window_->display();
    window_->set_bindings(opt_.bindings);
    fullscreen_ = window_->fullscreen();
    // A start in full screen has no window of its own yet: whatever window
    // the player leaves it for is theirs to remember.
    opened_known_ = fullscreen_;
    // A settings line that could not be read, on screen too (all of them
    // went to the standard error stream).
    if (!opt_.notices.empty())
      window_->notice(opt_.notices.size() == 1 ? opt_.notices.front()
                                               : opt_.notices.front() + " (and more: see the terminal)");
  }
  // The same frame clock in both: the window paces frames to real time.
  clock_ = std::make_unique<VirtualClock>();
  return std::nullopt;
}

Session::StepResult Session::install_keyboard() {
  setting_interrupt(game_->input);
  // While the window is away the sound waits with the game.
  const HoldListener hold{[](void* s, bool on) { sb_pause_output(static_cast<Session*>(s)->game_->sound.sb, on); },
                          this};
  if (window_) window_keys_ = window_->make_keys(!opt_.no_pause, hold);
  if (window_keys_ && replay_keys_) keys_ = std::make_unique<KeySources>(window_keys_.get(), replay_keys_.get());
  else if (replay_keys_) keys_ = std::move(replay_keys_);
  else if (window_keys_) keys_ = std::move(window_keys_);
  else keys_ = std::make_unique<NoKeys>();
  return std::nullopt;
}

// Buffers, palette, fonts, graphics. Every file is checked as it is read.
Session::StepResult Session::load_data() {
  Game& g = *game_;
  init(g.gfx.temp);
  if (!g.gfx.temp.allocated()) return StartFailure{1, "not enough memory for the ten frame buffers (3.2 MB)"};
  const DataDir dir{opt_.data};
  if (auto e = load_pictures(dir, g.res, g.video.pallet)) return StartFailure{1, e->message(), e->file};
  if (auto e = load_font(dir, g.gfx)) return StartFailure{1, e->message(), e->file};
  setpal(g.video);
  if (auto e = loadgrim(dir, g.res, g.gfx)) return StartFailure{1, e->message(), e->file};
  g.res.texts = &texts_for(opt_.lang);  // --lang: the story and the captions
  return std::nullopt;
}

Session::StepResult Session::show_window_icon() {
  const Game& g = *game_;
  if (window_ && g.res.grim[8] != nullptr) {
    icon_ = sprite_icon(g.res.grim[8], g.video.pallet, 64);  // the player's ship
    window_->set_icon(icon_.data(), 64, 64);
  }
  return std::nullopt;
}

// Mouse and joystick, settled for the whole run. The game reads the
// joystick once per frame, as recorded; a replay with joystick lines
// brings its own.
Session::StepResult Session::find_pointing_devices() {
  Game& g = *game_;
  if (window_) {
    mouse_ = window_->open_mouse();
    joystick_ = window_->open_joystick();
  }
  if (joystick_ && !replay_joy_) latched_ = std::make_unique<LatchedJoystick>(*joystick_);
  g.dev.mouse = mouse_.get();
  g.dev.joy = replay_joy_ ? static_cast<Joystick*>(replay_joy_.get()) : latched_.get();
  g.input.mouseflag = 0;
  take_mouse();
  g.input.joystickflag = static_cast<uint8_t>(checkjoystick(g.dev));
  late_devices_ = window_ && window_->devices_appear_late();
  return std::nullopt;
}

void Session::take_mouse() {
  Game& g = *game_;
  if (!init_mouse(g.dev)) return;
  set_max(g.dev, 5119, 3839);
  set_msen(g.dev, 8, 6, 8);
  g.input.mouseflag = 1;
}

// A page's pad or mouse that shows itself after start-up is taken then,
// as if it had been there from the start (a replay with joystick lines
// has no device joystick).
void Session::take_late_devices() {
  Game& g = *game_;
  if (!g.input.joystickflag && latched_) g.input.joystickflag = static_cast<uint8_t>(checkjoystick(g.dev));
  if (!g.input.mouseflag && mouse_) take_mouse();
}

void Session::show_latest() {
  if (display_ != nullptr) display_->show_latest();
}

void Session::deliver(void* self, uint8_t byte) {
  auto* s = static_cast<Session*>(self);
  s->recorder_.byte(s->frameno_, byte);
  keyboard(s->game_->input, byte);
}

bool Session::frame() {
  if (!running_) return false;
  Game& g = *game_;
  ++frameno_;
  g.sound.cuecount = 0;
  const bool window_open = keys_->pump(frameno_, &Session::deliver, this);
  if (late_devices_) take_late_devices();
  read_joystick();

  // The clear that ends every frame, left out where this frame's handler
  // covers the whole buffer before anything shows through.
  if (back_used_ && !covers_back_buffer(g, flow_)) g.gfx.temp[0].fill(0);
  back_used_ = false;
  dispatch(g, flow_, front_, running_);
  scheduler(flow_, *clock_);
  display_->waitvsync();
  const uint8_t* picture = g.gfx.temp[0].data();
  display_->present(picture, g.video.dac);
  if (window_) window_requests(picture, g.video.dac);
  for (const ShotRequest& s : opt_.shots) {
    std::string error;
    if (s.frame == frameno_ && !write_png_shot(s.file, picture, g.video.dac, error)) output_failed(error);
  }
  const uint64_t hash = trace_.is_open() ? trace_.frame_hash(picture) : 0;
  back_used_ = true;
  sound_end_frame(g.sound);
  trace_.write(g, flow_, frameno_, hash);
  check_outputs();

  if (!window_open) running_ = false;  // the window was closed: end as if quit
  if (opt_.frames > 0 && frameno_ >= opt_.frames) running_ = false;
  if (const int sig = stop_signal(); sig != 0) {
    signal_ = sig;
    running_ = false;
  }
  return running_;
}

// An output that failed ends the run after this frame, with one line for it.
// An output that a stop signal left unfinished (its reader took nothing)
// is told but does not change the exit status: the signal ended the run.
void Session::output_failed(const std::string& message, bool by_signal) {
  for (const std::string& m : failed_outputs_)
    if (m == message) return;
  std::fprintf(stderr, "vshoot: %s\n", printable(message).c_str());
  failed_outputs_.push_back(message);
  if (!by_signal) outputs_lost_ = true;
  running_ = false;
}

void Session::check_outputs() {
  for (const OutputFile* f : {&trace_.file(), &recorder_.file()})
    if (f->failed()) output_failed(f->message(), f->interrupted());
  if (const std::string e = sb_record_error(game_->sound.sb); !e.empty())
    output_failed(e, sb_record_interrupted(game_->sound.sb));
}

// The joystick's reading for this frame, written to a recording when it
// changed; outside play the controller's buttons become key bytes.
// A replay's joystick is this run's joystick, recorded the same way.
void Session::read_joystick() {
  if (replay_joy_) {
    replay_joy_->advance(frameno_);
    record_joystick(replay_joy_->reading());
    return;
  }
  if (!latched_) return;
  latched_->sample();
  record_joystick(latched_->reading());
  if (pad_keys(pad_, latched_->pad(), pad_screen(flow_, game_->play), &Session::deliver, this)) pause_pressed();
  if (pad_bound_keys(pad_, latched_->bound_actions(), &Session::deliver, this)) pause_pressed();
}

// The pad's Start in play, or a controller button the player bound to
// "pause": the window's pause toggle, as the Pause key.
void Session::pause_pressed() {
  if (window_) window_->toggle_pause();
}

// The player changed a setting through the game's own keys: the settings
// file of this run says so from now on.
// At the end, the window's size and place when the player changed them,
// so that the next start opens it there.
void Session::remember_window() {
  WindowGeometry now;
  if (!window_ || !window_->geometry(now) || (opened_known_ && now == opened_)) return;
  remember_setting("geometry", geometry_text(now).c_str());
}

void Session::remember_setting(const char* name, const char* value) {
  if (opt_.settings_file.empty()) return;
  if (const std::string error = save_setting(opt_.settings_file, name, value); !error.empty())
    std::fprintf(stderr, "vshoot: %s\n", error.c_str());
}

void Session::record_joystick(const JoyReading& r) {
  if (joy_written_ && r == recorded_joy_) return;
  recorder_.joystick(frameno_, r);
  recorded_joy_ = r;
  joy_written_ = true;
}

// After a windowed frame is shown: the pointer for the screen, and an F12
// screenshot of exactly what was presented.
void Session::window_requests(const uint8_t* picture, const uint8_t* dac) {
  window_->set_in_play(pad_screen(flow_, game_->play) != PadScreen::menus);
  // A window's first frame is on the desktop, where its window manager put it.
  if (!opened_known_) opened_known_ = window_->geometry(opened_);
  if (const bool full = window_->fullscreen(); full != fullscreen_) {
    fullscreen_ = full;
    remember_setting("fullscreen", full ? "yes" : "no");
  }
  if (!window_->take_screenshot_request()) return;
  std::string error;
  const std::string path = new_screenshot_path(screenshot_dir(), std::time(nullptr), error);
  if (!path.empty() && write_png_shot(path, picture, dac, error, OutputFile::Name::fresh)) {
    // On the standard output, unless a trace or a recording goes there.
    std::FILE* out = stdout_taken() ? stderr : stdout;
    std::fprintf(out, "vshoot: screenshot of frame %ld saved to %s\n", frameno_, printable(path).c_str());
    std::fflush(out);
    window_->notice("Saved " + std::filesystem::path(path).filename().string());
  } else {
    std::fprintf(stderr, "vshoot: no screenshot: %s\n", error.c_str());
    window_->notice("No screenshot: " + error);
  }
}

bool Session::stdout_taken() { return trace_.file().shares(STDOUT_FILENO) || recorder_.file().shares(STDOUT_FILENO); }

void Session::shutdown() {
  if (shut_down_ || !started_) return;
  shut_down_ = true;
  running_ = false;
  Game& g = *game_;
  remember_window();
  // In the original's order: the keyboard, the video mode, the buffers, the
  // graphics, then the sound library, the effects and the module.
  release_devices();
  initfree(g.gfx.temp);
  freegrim(g.res);
  stop_sound();
  trace_.close();
  recorder_.finish(frameno_);
  recorder_.close();
  check_outputs();
  // A picture never taken is an output not written.
  for (const ShotRequest& s : opt_.shots)
    if (s.frame > frameno_)
      output_failed(s.file + ": no shot for frame " + std::to_string(s.frame) + ": the run ended after frame " +
                    std::to_string(frameno_));
  if (!opt_.headless) close_machine();
}

int Session::exit_status() const {
  if (outputs_lost_) return 1;
  return signal_ != 0 ? 128 + signal_ : 0;
}

int Session::run() {
  int status = startup();
  if (status != 0 && retry_silent_) {
    // The player chose to play without sound: the start again, from a
    // fresh game, on the silent output (only the sound step had run).
    std::fprintf(stderr, "vshoot: playing without sound (as with --nosound)\n");
    retry_silent_ = false;
    opt_.nosound = true;
    game_ = std::make_unique<Game>();
    status = startup();
  }
  if (status != 0) return status;
  while (frame()) {
  }
  shutdown();
  return exit_status();
}

}  // namespace vs
