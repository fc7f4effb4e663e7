// A game controller through the screens around play: outside play the
// d-pad (or stick) sends the arrow keys' bytes, the south button and Start
// Enter, the east button and Back Esc; on the game-over picture the south
// button and Start send Space. The bytes go through the keyboard handler
// like typed keys, so they are recorded and replay. In play the controller
// is joystick A, and only Back sends a key: Esc, so a pad player can leave
// a game; Start pauses it.
#pragma once

#include <cstdint>

namespace vs {

struct Flow;
struct Play;

enum class PadScreen { menus, play, gameover };

PadScreen pad_screen(const Flow& f, const Play& p);

// The keys the controller holds down and its buttons as last seen.
struct PadKeys {
  uint8_t held = 0;  // bit per key of the table in padkeys.cpp
  uint16_t last = 0;
  uint16_t bound = 0;  // the bound buttons' actions as last seen
};

// Turn this frame's PAD_* bits into key bytes: a make code when a button
// goes down on a screen that takes it, the break code when the last button
// holding a key comes up (on any screen, as a key let go). True when Start
// went down in play: the player asks for a pause.
bool pad_keys(PadKeys& st, uint16_t pad, PadScreen screen, void (*deliver)(void*, uint8_t), void* ctx);

// The game keys held through buttons the player bound (Action bits,
// platform/bindings.h), on every screen: the key's make code when its bit
// comes on, its break code when it goes off, the bytes the keyboard sends
// for that key. True when the pause bit came on in this reading.
bool pad_bound_keys(PadKeys& st, uint16_t bound, void (*deliver)(void*, uint8_t), void* ctx);

}  // namespace vs
