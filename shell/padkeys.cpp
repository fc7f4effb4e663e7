#include "shell/padkeys.h"

#include <iterator>

#include "platform/bindings.h"
#include "platform/devices.h"
#include "game/state.h"
#include "shell/screens.h"

namespace vs {

namespace {

struct PadKey {
  uint16_t menus;     // buttons that press the key outside play
  uint16_t play;      // ... in play
  uint16_t gameover;  // ... on the game-over picture
  bool grey;          // sent behind e0, as the grey cursor keys are
  uint8_t code;
};

constexpr PadKey pad_table[] = {
    {PAD_UP, 0, 0, true, 0x48},
    {PAD_DOWN, 0, 0, true, 0x50},
    {PAD_LEFT, 0, 0, true, 0x4B},
    {PAD_RIGHT, 0, 0, true, 0x4D},
    {PAD_SOUTH | PAD_START, 0, 0, false, 0x1C},              // Enter
    {PAD_EAST | PAD_BACK, PAD_BACK, PAD_BACK, false, 0x01},  // Esc: Back leaves a game
    {0, 0, PAD_SOUTH | PAD_START, false, 0x39},              // Space
};

void send(uint8_t code, bool down, void (*deliver)(void*, uint8_t), void* ctx, bool grey) {
  if (grey) deliver(ctx, 0xE0);
  // A release is the press code with the top bit set: 0x1C down, 0x9C up.
  deliver(ctx, static_cast<uint8_t>(down ? code : code | 0x80));
}

// The game keys in Action's order from Action::up: the make code, and
// whether the keyboard sends it behind e0 (the grey cursor keys).
struct GameKeyBytes {
  uint8_t code;
  bool grey;
};
constexpr GameKeyBytes game_key_bytes[] = {
    {0x48, true},  {0x50, true},  {0x4B, true},  {0x4D, true},                  // Up, Down, Left, Right
    {0x1D, false}, {0x1E, false}, {0x1C, false}, {0x01, false}, {0x39, false},  // Ctrl, A, Enter, Esc, Space
};

}  // namespace

PadScreen pad_screen(const Flow& f, const Play& p) {
  if (f.stflag != screen::CHOSEN || f.menuselect != menu_line::PLAY) return PadScreen::menus;
  return p.endflag ? PadScreen::gameover : PadScreen::play;
}

bool pad_keys(PadKeys& st, uint16_t pad, PadScreen screen, void (*deliver)(void*, uint8_t), void* ctx) {
  const uint16_t pressed = pad & ~st.last;
  for (unsigned k = 0; k < std::size(pad_table); ++k) {
    const PadKey& key = pad_table[k];
    const uint8_t bit = static_cast<uint8_t>(1u << k);
    const uint16_t takes = screen == PadScreen::menus ? key.menus : screen == PadScreen::play ? key.play : key.gameover;
    if ((st.held & bit) == 0 && (pressed & takes) != 0) {
      send(key.code, true, deliver, ctx, key.grey);
      st.held |= bit;
    } else if ((st.held & bit) != 0 && (pad & (key.menus | key.play | key.gameover)) == 0) {
      send(key.code, false, deliver, ctx, key.grey);
      st.held &= static_cast<uint8_t>(~bit);
    }
  }
  st.last = pad;
  return screen == PadScreen::play && (pressed & PAD_START) != 0;
}

bool pad_bound_keys(PadKeys& st, uint16_t bound, void (*deliver)(void*, uint8_t), void* ctx) {
  const uint16_t changed = bound ^ st.bound;
  for (unsigned k = 0; k < std::size(game_key_bytes); ++k) {
    const uint16_t bit = static_cast<uint16_t>(1u << (static_cast<unsigned>(Action::up) + k));
    if (changed & bit) send(game_key_bytes[k].code, (bound & bit) != 0, deliver, ctx, game_key_bytes[k].grey);
  }
  const uint16_t pause = 1u << static_cast<unsigned>(Action::pause);
  const bool paused = (bound & pause) != 0 && (st.bound & pause) == 0;
  st.bound = bound;
  return paused;
}

}  // namespace vs
