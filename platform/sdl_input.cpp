// Keyboard, joystick and mouse through SDL.
#include <SDL.h>

#include <array>

#include "platform/pad.h"
#include "platform/scancodes.h"
#include "platform/sdl.h"
#include "platform/sdl_display.h"
#include "platform/signals.h"

namespace vs {

namespace {

class SdlKeys : public KeySource {
public:
  // The game owns the whole keyboard as scan codes. SDL starts with text
  // input on, which hands key presses to an input method first; a Hangul
  // IME in Korean mode would swallow letter keys such as A.
  SdlKeys(SdlDisplay& display, bool hold, HoldListener listener, const Bindings* bindings)
      : display_(display), hold_(hold), listener_(listener) {
    SDL_StopTextInput();
    if (bindings == nullptr) return;
    for (const ButtonBinding& b : bindings->buttons) {
      if (b.button < 0 || b.button >= SDL_CONTROLLER_BUTTON_MAX) continue;
      const uint32_t bit = 1u << b.button;
      resumes_ = b.action == Action::pause ? resumes_ | bit : resumes_ & ~bit;
    }
    for (const KeyBinding& b : bindings->keys) {
      if (b.scancode <= 0 || b.scancode >= SDL_NUM_SCANCODES || !is_game_key(b.action)) continue;
      bound_[b.scancode] = static_cast<int8_t>(b.action);
      any_bound_ = true;
    }
  }
  bool pump(int64_t, void (*deliver)(void*, uint8_t), void* ctx) override {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = handle(e, deliver, ctx) && open;
    // Without focus no frame runs, so nothing of the game moves, and
    // traces and recordings go on as if the time away never happened.
    // A stop signal ends the wait too, so that the run can end after this frame.
    // The pause key holds the game the same way, until it is pressed again.
    const bool waited = open && held();
    if (waited) begin_hold();
    while (open && held() && stop_signal() == 0) {
      if (!SDL_WaitEventTimeout(&e, 100)) continue;
      open = handle(e, deliver, ctx);
      if (e.type == SDL_WINDOWEVENT) display_.redraw();  // uncovered, resized, full screen
    }
    if (waited) end_hold();
    pending_.flush(deliver, ctx);
    return open;
  }

private:
  bool held() const { return away_ || display_.paused(); }

  void begin_hold() {
    if (listener_.held) listener_.held(listener_.ctx, true);
    hold_since_ = SDL_GetTicks();
    display_.hold_notice(display_.paused() ? "Paused: Pause or Start goes on" : "Paused");
    display_.redraw();
  }

  void end_hold() {
    display_.release_notice();
    if (listener_.held) listener_.held(listener_.ctx, false);
  }

  bool handle(const SDL_Event& e, void (*deliver)(void*, uint8_t), void* ctx) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) window_event(e.window.event);
    // The pad's Start (or a button the player made the pause) ends a pause;
    // the press that began it was read from the pad before the hold, and is
    // still queued: passed over by its time.
    if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.button < 32 && (resumes_ >> e.cbutton.button & 1) &&
        display_.paused() && SDL_TICKS_PASSED(e.cbutton.timestamp, hold_since_ + 1))
      display_.toggle_pause();
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return true;
    if (window_key(e.key)) return true;
    // The keyboard's own auto-repeat arrives as repeated make codes, as
    // from a real keyboard; the handler ignores them for held keys.
    send(e.key.keysym.scancode, e.type == SDL_KEYDOWN, deliver, ctx);
    return true;
  }

  void window_event(Uint8 what) {
    if (!hold_) return;
    if (what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED) away_ = true;
    if (what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED) away_ = false;
  }

  // Alt+Enter and F11 switch full screen, F12 takes a screenshot, Pause
  // pauses; none of their bytes reach the keyboard handler. An Alt press is held back until
  // the next key shows whether it begins Alt+Enter. Alt+Enter takes the
  // whole Enter press, its repeats after Alt's release and its release
  // included, or none of it: an Enter already down when Alt came (a repeat
  // now) stays the game's.
  bool window_key(const SDL_KeyboardEvent& k) {
    const SDL_Scancode sc = k.keysym.scancode;
    const bool down = k.type == SDL_KEYDOWN;
    // A bound Alt is the game key it was bound to, not the window's Alt.
    const bool alt = (sc == SDL_SCANCODE_LALT || sc == SDL_SCANCODE_RALT) && bound_[sc] < 0;
    if (alt && down) {
      if (held_alt_ == SDL_SCANCODE_UNKNOWN && !k.repeat && !alt_sent_) held_alt_ = sc;
      return held_alt_ != SDL_SCANCODE_UNKNOWN;
    }
    if (alt && !down && held_alt_ == sc) {
      held_alt_ = SDL_SCANCODE_UNKNOWN;
      if (!alt_swallowed_) pending_.push(sc, true), pending_.push(sc, false);
      alt_swallowed_ = false;
      return true;
    }
    if (alt && !down) {
      alt_sent_ = false;
      return false;
    }
    if (swallowed_[sc]) {  // the rest of a press taken by Alt+Enter
      if (!down) swallowed_[sc] = false;
      return true;
    }
    const bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
    if (down && enter && !k.repeat && held_alt_ != SDL_SCANCODE_UNKNOWN) {
      display_.toggle_fullscreen();
      alt_swallowed_ = true;
      swallowed_[sc] = true;
      return true;
    }
    if (down && held_alt_ != SDL_SCANCODE_UNKNOWN && !alt_swallowed_) {
      pending_.push(held_alt_, true);  // a plain Alt after all: it goes out first
      alt_sent_ = true;
      held_alt_ = SDL_SCANCODE_UNKNOWN;
    }
    if (sc == SDL_SCANCODE_PAUSE) {  // the game reads no Pause key
      if (down && !k.repeat) display_.toggle_pause();
      return true;
    }
    if (sc == SDL_SCANCODE_F11 || sc == SDL_SCANCODE_F12) {
      if (down && !k.repeat) {
        if (sc == SDL_SCANCODE_F11) display_.toggle_fullscreen();
        else display_.request_screenshot();
      }
      return true;
    }
    return false;
  }

  void send(SDL_Scancode sc, bool down, void (*deliver)(void*, uint8_t), void* ctx) {
    pending_.flush(deliver, ctx);
    const SDL_Scancode as = any_bound_ ? acts_as(sc, down) : sc;
    const KeyBytes k = set1_bytes(as, down);
    for (int i = 0; i < k.n; ++i) deliver(ctx, k.bytes[i]);
  }

  // With bindings: the key whose bytes the game gets for physical key
  // `sc` (SDL_SCANCODE_UNKNOWN: none). Several keys may act as one game
  // key (Z and Ctrl both fire), so a game key goes down with the first of
  // them and up with the last.
  SDL_Scancode acts_as(SDL_Scancode sc, bool down) {
    static constexpr SDL_Scancode game_keys[] = {
        SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN,   SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,
        SDL_SCANCODE_LCTRL,   SDL_SCANCODE_A,  SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE,
    };
    const SDL_Scancode as = bound_[sc] < 0 ? sc : game_keys[bound_[sc]];
    const KeyBytes k = set1_bytes(as, true);
    if (k.n == 0) return as;
    uint8_t& holders = holders_[k.bytes[k.n - 1] & 0x7F];
    if (down && !down_[sc]) {
      down_[sc] = true;
      if (holders++ > 0) return SDL_SCANCODE_UNKNOWN;  // already down for the game
    } else if (!down && down_[sc]) {
      down_[sc] = false;
      if (--holders > 0) return SDL_SCANCODE_UNKNOWN;  // another key still holds it
    }
    return as;
  }

  // Alt strokes decided to be plain ones, sent before the next key.
  struct Pending {
    SDL_Scancode sc[2]{};
    bool down[2]{};
    int n = 0;
    void push(SDL_Scancode s, bool d) {
      if (n < 2) sc[n] = s, down[n] = d, ++n;
    }
    void flush(void (*deliver)(void*, uint8_t), void* ctx) {
      for (int i = 0; i < n; ++i) {
        const KeyBytes k = set1_bytes(sc[i], down[i]);
        for (int b = 0; b < k.n; ++b) deliver(ctx, k.bytes[b]);
      }
      n = 0;
    }
  };

  SdlDisplay& display_;
  const bool hold_;
  const HoldListener listener_;
  bool away_ = false;
  Uint32 hold_since_ = 0;                                 // SDL's ticks when the current hold began
  uint32_t resumes_ = 1u << SDL_CONTROLLER_BUTTON_START;  // buttons that end a pause
  SDL_Scancode held_alt_ = SDL_SCANCODE_UNKNOWN;          // an Alt press not yet sent
  bool alt_swallowed_ = false;                            // it began Alt+Enter
  bool alt_sent_ = false;                                 // it went out as a plain Alt
  bool swallowed_[SDL_NUM_SCANCODES]{};                   // key-ups to drop with their presses
  Pending pending_;
  // The player's bindings: the Action each bound key acts as, -1 for a
  // key of its own meaning; the keys down and how many hold each make code.
  std::array<int8_t, SDL_NUM_SCANCODES> bound_ = unbound();
  bool any_bound_ = false;
  bool down_[SDL_NUM_SCANCODES]{};
  uint8_t holders_[128]{};
  static std::array<int8_t, SDL_NUM_SCANCODES> unbound() {
    std::array<int8_t, SDL_NUM_SCANCODES> a{};
    a.fill(-1);
    return a;
  }
};

// A game controller (or a plain joystick) seen as joystick A on the game
// port: buttons 1..4 on port bits 4..7, active low; the left stick (or the
// d-pad, or a plain joystick's first hat) as two axis counts of 0..50,
// centre 25. Every read samples the device, as a read of the port would,
// so it never depends on someone else pumping SDL's events.
class SdlJoystick : public Joystick {
public:
  explicit SdlJoystick(const Bindings* bindings) {
    bound_.fill(-1);
    if (bindings == nullptr) return;
    for (const ButtonBinding& b : bindings->buttons)
      if (b.button >= 0 && b.button < SDL_CONTROLLER_BUTTON_MAX) bound_[b.button] = static_cast<int8_t>(b.action);
  }
  ~SdlJoystick() override {
    if (pad_) SDL_GameControllerClose(pad_);
    if (stick_) SDL_JoystickClose(stick_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
  }
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) return false;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) return true;
    }
    if (SDL_NumJoysticks() > 0) stick_ = SDL_JoystickOpen(0);
    return stick_ != nullptr;
  }
  bool present() override { return pad_ != nullptr || stick_ != nullptr; }
  uint8_t buttons() override { return pad_port_buttons(read()); }
  void axes(int* x, int* y) override { pad_port_axes(read(), x, y); }

  uint16_t pad() override { return pad_bits(read()); }
  uint16_t bound_actions() override { return read().bound; }

private:
  // A controller button held: what it does by default, or what the player
  // bound it to instead.
  void press(PadState& p, SDL_GameControllerButton b) const {
    if (bound_[b] >= 0) {
      const auto a = static_cast<Action>(bound_[b]);
      if (a == Action::fire || a == Action::special) p.buttons[0] = true;
      if (a == Action::special) p.buttons[1] = true;  // the game's special weapon is both buttons at once
      if (a != Action::none && a != Action::fire && a != Action::special) p.bound |= 1u << bound_[b];
      return;
    }
    switch (b) {
      case SDL_CONTROLLER_BUTTON_A: p.buttons[0] = true; break;
      case SDL_CONTROLLER_BUTTON_B: p.buttons[1] = true; break;
      case SDL_CONTROLLER_BUTTON_X: p.buttons[2] = true; break;
      case SDL_CONTROLLER_BUTTON_Y: p.buttons[3] = true; break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.left = true; break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.right = true; break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP: p.up = true; break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.down = true; break;
      case SDL_CONTROLLER_BUTTON_START: p.start = true; break;
      case SDL_CONTROLLER_BUTTON_BACK: p.back = true; break;
      default: break;
    }
  }
  PadState read() {
    SDL_JoystickUpdate();
    PadState p;
    if (pad_) {
      for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        if (SDL_GameControllerGetButton(pad_, button)) press(p, button);
      }
      p.x = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
      p.y = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
    } else if (stick_) {
      for (int b = 0; b < 4; ++b) p.buttons[b] = b < SDL_JoystickNumButtons(stick_) && SDL_JoystickGetButton(stick_, b);
      const int n = SDL_JoystickNumAxes(stick_);
      p.x = n > 0 ? SDL_JoystickGetAxis(stick_, 0) : 0;
      p.y = n > 1 ? SDL_JoystickGetAxis(stick_, 1) : 0;
      const Uint8 hat = SDL_JoystickNumHats(stick_) > 0 ? SDL_JoystickGetHat(stick_, 0) : SDL_HAT_CENTERED;
      p.left = hat & SDL_HAT_LEFT;
      p.right = hat & SDL_HAT_RIGHT;
      p.up = hat & SDL_HAT_UP;
      p.down = hat & SDL_HAT_DOWN;
    }
    return p;
  }
  SDL_GameController* pad_ = nullptr;
  SDL_Joystick* stick_ = nullptr;
  // The Action each bound button acts as, -1 for a button of its own meaning.
  std::array<int8_t, SDL_CONTROLLER_BUTTON_MAX> bound_{};
};

// The system pointer, in the driver's coordinates over the picture.
class SdlMouse : public Mouse {
public:
  explicit SdlMouse(SdlDisplay& d) : display_(d) {}
  bool reset() override {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const std::string name = driver;
    return name != "dummy" && name != "offscreen" && SDL_GetDefaultCursor() != nullptr;
  }
  void set_range(int maxx, int maxy) override { range_.set(maxx, maxy); }
  void set_sensitivity(int, int, int) override {}  // the system's pointer speed applies
  void position(int* x, int* y, int* buttons) override {
    int wx = 0, wy = 0;
    const Uint32 b = SDL_GetMouseState(&wx, &wy);
    int px = 0, py = 0;
    display_.window_to_picture(wx, wy, &px, &py);
    range_.scale(px, py, x, y);
    *buttons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0) | ((b & SDL_BUTTON_MMASK) ? 4 : 0);
  }

private:
  SdlDisplay& display_;
  PointerRange range_;
};

}  // namespace

std::unique_ptr<KeySource> make_sdl_keys(SdlDisplay& display, bool hold_without_focus, HoldListener listener,
                                         const Bindings* bindings) {
  return std::make_unique<SdlKeys>(display, hold_without_focus, listener, bindings);
}

std::unique_ptr<Joystick> open_sdl_joystick(const Bindings* bindings) {
  auto j = std::make_unique<SdlJoystick>(bindings);
  if (!j->open()) return nullptr;
  return j;
}

std::unique_ptr<Mouse> open_sdl_mouse(SdlDisplay& display) { return std::make_unique<SdlMouse>(display); }

}  // namespace vs
