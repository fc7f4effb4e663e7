// The game's world: every piece of state that play and the screens share,
// in a few plain structs (the shell keeps its screen flow in
// shell/screens.h). A test builds a fresh world with std::make_unique<Game>().
#pragma once

#include <cstdint>

#include "game/state.h"
#include "platform/devices.h"
#include "platform/input.h"
#include "platform/video.h"
#include "render/renderer.h"
#include "resources/resources.h"
#include "sound/sound.h"

namespace vs {

struct Game {
  Video video;
  Input input;
  Renderer gfx;
  Resources res;
  Play play;
  Sound sound;
  Devices dev;
};

}  // namespace vs
