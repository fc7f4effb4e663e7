// One run of the game: start-up in the order of the original, the frame
// loop one pass at a time, and shut-down in reverse. main() is
// Session(options).run(); tests step frames themselves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/world.h"
#include "platform/devices.h"
#include "platform/joyreading.h"
#include "platform/replay.h"
#include "platform/window.h"
#include "shell/options.h"
#include "shell/padkeys.h"
#include "shell/screens.h"
#include "shell/trace.h"

namespace vs {

class Session {
public:
  explicit Session(Options o);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Everything before the first frame. 0 when the game can run, else the
  // exit status (1 start-up failure or an output that cannot be created, 2
  // bad replay), with the message already on the standard error stream; no
  // output file is left behind.
  int startup();
  // One pass of the frame loop; false once the loop has ended (this pass
  // was its last, or it had already ended).
  bool frame();
  // Everything after the loop, in reverse order of start-up.
  void shutdown();
  // startup, frames until the loop ends, shutdown: the exit status.
  int run();
  // After shutdown: 0, 1 when an output could not be written completely,
  // 128 + N when signal N ended the run.
  int exit_status() const;

  // Where one wake-up runs several frames (the page): shows the picture of
  // the last one, before the next frame starts (Display::show_latest).
  void show_latest();
  Game& game() { return *game_; }
  Flow& flow() { return flow_; }
  FrontEnd& front() { return front_; }
  long frameno() const { return frameno_; }

private:
  // A start-up step that failed: the exit status, and the message for the
  // standard error stream (empty when the step has printed its own).
  struct StartFailure {
    StartFailure(int st, std::string msg, std::string f = {}, bool no_output = false)
        : status(st), message(std::move(msg)), file(std::move(f)), sound_output(no_output) {}
    int status;
    std::string message;
    std::string file;   // the data file that could not be used
    bool sound_output;  // no sound output could be opened
  };
  using StepResult = std::optional<StartFailure>;
  StepResult open_harness_files();
  StepResult start_sound();
  StepResult open_display();
  StepResult install_keyboard();
  StepResult load_data();
  StepResult show_window_icon();
  StepResult find_pointing_devices();
  void take_mouse();
  void take_late_devices();
  void release_devices();
  void stop_sound();

  static void deliver(void* self, uint8_t byte);
  int unwind_startup(const StartFailure& failed);
  std::string startup_hint(const StartFailure& failed) const;
  std::string no_data_line(const std::string& missing) const;
  void output_failed(const std::string& message, bool by_signal = false);
  void check_outputs();
  void read_joystick();
  void pause_pressed();
  void remember_setting(const char* name, const char* value);
  void remember_window();
  void record_joystick(const JoyReading& r);
  void window_requests(const uint8_t* picture, const uint8_t* dac);
  // The trace or the key recording goes to the standard output.
  bool stdout_taken();

  Options opt_;
  std::unique_ptr<Game> game_;
  Flow flow_;
  FrontEnd front_;
  std::unique_ptr<Display> headless_display_;
  std::unique_ptr<Window> window_;
  Display* display_ = nullptr;
  std::unique_ptr<KeySource> window_keys_;
  std::unique_ptr<KeySource> replay_keys_;
  std::unique_ptr<KeySource> keys_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Joystick> joystick_;        // the device
  std::unique_ptr<LatchedJoystick> latched_;  // ... as the frame reads it
  std::unique_ptr<ReplayJoystick> replay_joy_;
  JoyReading recorded_joy_;
  bool joy_written_ = false;
  PadKeys pad_;
  std::vector<uint32_t> icon_;
  std::unique_ptr<Mouse> mouse_;
  bool late_devices_ = false;  // the window's devices may show up after start-up
  ReplayRecorder recorder_;
  TraceWriter trace_;
  bool sound_up_ = false;
  bool started_ = false;
  bool running_ = false;
  bool fullscreen_ = false;  // the window filled the screen after the last frame
  WindowGeometry opened_;    // the window's size and place after the first frame (none: started full screen)
  bool opened_known_ = false;
  bool back_used_ = false;  // temp[0] holds the last frame's picture, not yet cleared
  bool shut_down_ = false;
  bool retry_silent_ = false;  // the player chose to play without sound after a failed start
  long frameno_ = 0;
  int signal_ = 0;                           // the stop signal that ended the run
  std::vector<std::string> failed_outputs_;  // reported, one line each
  bool outputs_lost_ = false;                // one of them not by a stop signal
};

}  // namespace vs
