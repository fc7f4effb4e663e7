// Keyboard, joystick and mouse through SDL.
#include <SDL.h>

#include <algorithm>

#include "platform/pad.h"
#include "platform/scancodes.h"
#include "platform/sdl.h"
#include "platform/sdl_display.h"

namespace vs {

namespace {

class SdlKeys : public KeySource {
public:
  // The game owns the whole keyboard as scan codes. SDL starts with text
  // input on, which hands key presses to an input method first; a Hangul
  // IME in Korean mode would swallow letter keys such as A.
  SdlKeys() { SDL_StopTextInput(); }
  bool pump(int, void (*deliver)(void*, uint8_t), void* ctx) override {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) open = false;
      if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) continue;
      // The keyboard's own auto-repeat arrives as repeated make codes, as
      // from a real keyboard; the handler ignores them for held keys.
      const KeyBytes k = set1_bytes(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
      for (int i = 0; i < k.n; ++i) deliver(ctx, k.bytes[i]);
    }
    return open;
  }
};

// A game controller (or a plain joystick) seen as joystick A on the game
// port: buttons 1..4 on port bits 4..7, active low; the left stick (or the
// d-pad, or a plain joystick's first hat) as two axis counts of 0..50,
// centre 25. Every read samples the device, as a read of the port would,
// so it never depends on someone else pumping SDL's events.
class SdlJoystick : public Joystick {
public:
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

private:
  PadState read() {
    SDL_JoystickUpdate();
    PadState p;
    if (pad_) {
      static constexpr SDL_GameControllerButton face[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                           SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
      for (int b = 0; b < 4; ++b) p.buttons[b] = SDL_GameControllerGetButton(pad_, face[b]) != 0;
      p.x = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
      p.y = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
      p.left = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
      p.right = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
      p.up = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_UP);
      p.down = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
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
  void set_range(int maxx, int maxy) override {
    maxx_ = std::max(0, maxx);
    maxy_ = std::max(0, maxy);
  }
  void set_sensitivity(int, int, int) override {}  // the system's pointer speed applies
  void position(int* x, int* y, int* buttons) override {
    int wx = 0, wy = 0;
    const Uint32 b = SDL_GetMouseState(&wx, &wy);
    int px = 0, py = 0;
    display_.window_to_picture(wx, wy, &px, &py);
    *x = static_cast<int>(static_cast<long>(px) * (maxx_ + 1) / 640);
    *y = static_cast<int>(static_cast<long>(py) * (maxy_ + 1) / 480);
    *buttons = ((b & SDL_BUTTON_LMASK) ? 1 : 0) | ((b & SDL_BUTTON_RMASK) ? 2 : 0) |
               ((b & SDL_BUTTON_MMASK) ? 4 : 0);
  }

private:
  SdlDisplay& display_;
  int maxx_ = 639, maxy_ = 199;
};

}  // namespace

std::unique_ptr<KeySource> make_sdl_keys() { return std::make_unique<SdlKeys>(); }

std::unique_ptr<Joystick> open_sdl_joystick() {
  auto j = std::make_unique<SdlJoystick>();
  if (!j->open()) return nullptr;
  return j;
}

std::unique_ptr<Mouse> open_sdl_mouse(SdlDisplay& display) { return std::make_unique<SdlMouse>(display); }

}  // namespace vs
