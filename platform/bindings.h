// The player's own keys and buttons (the settings file's "key KEY = GAMEKEY"
// and "button BUTTON = ACTION" lines): which physical key or controller
// button acts as which of the game's keys. The input backends apply them
// before anything reaches the keyboard handler, so the game, recordings and
// traces only ever see the game's own bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vs {

// What a bound key or button does: one of the game's keys (up to space),
// or, for a controller button only, a joystick button or the pause.
enum class Action : uint8_t { none, up, down, left, right, ctrl, a, enter, esc, space, fire, special, pause };

constexpr bool is_game_key(Action a) { return a <= Action::space; }

// Names as the settings file writes them, in Action's order.
constexpr const char* action_names[] = {"none",  "Up",  "Down",  "Left", "Right",   "Ctrl", "A",
                                        "Enter", "Esc", "Space", "fire", "special", "pause"};

// The action named `name` (any case), false when there is none.
bool action_named(std::string_view name, Action& out);

struct KeyBinding {
  int scancode;  // a USB HID keyboard usage, as SDL numbers its scan codes
  Action action;
};
struct ButtonBinding {
  int button;  // SDL's game-controller button number
  Action action;
};

// Later entries for the same key or button win.
struct Bindings {
  std::vector<KeyBinding> keys;
  std::vector<ButtonBinding> buttons;
};

// Key and button names as SDL names them ("Left Shift", "Keypad 8";
// "a", "back", "leftshoulder"): -1 for a name SDL does not know. The web
// build has no settings file and knows none.
int scancode_named(std::string_view name);
int button_named(std::string_view name);
// Every name SDL gives, for the manual page.
std::vector<std::string> key_names();
std::vector<std::string> button_names();

}  // namespace vs
