// SDL's names of keys and controller buttons for the player's bindings.
// Both lookups are plain tables in SDL: no subsystem needs to be running.
#include <SDL.h>

#include "platform/bindings.h"

namespace vs {

int scancode_named(std::string_view name) {
  if (name.empty()) return -1;
  const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(name).c_str());
  return sc == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(sc);
}

int button_named(std::string_view name) {
  if (name.empty()) return -1;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

std::vector<std::string> key_names() {
  std::vector<std::string> names;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
    if (name != nullptr && *name != '\0') names.emplace_back(name);
  }
  return names;
}

std::vector<std::string> button_names() {
  std::vector<std::string> names;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    if (name != nullptr) names.emplace_back(name);
  }
  return names;
}

}  // namespace vs
