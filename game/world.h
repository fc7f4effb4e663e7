// The one game object: every piece of state of a run, in a few plain
// structs. A test builds a fresh world with std::make_unique<Game>().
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

// Screen flow and clock (the frame loop's state).
struct Flow {
  int stflag = 0;      // 0 logo, 1 story, 2 menu, 3 chosen screen, 4 quit prompt
  int stcnt = 0;       // story scroll position
  int menuselect = 0;  // highlighted / chosen menu line 0..5
  uint16_t realt = 0;  // low 16 bits of the tick count
  int rt2 = 0;         // whole half-seconds since the first reading
};

// Front-end screens' own state.
struct FrontEnd {
  int fadecnt = 0;         // logo fade step 0..100
  int yesnoflag = 0;       // quit prompt: 1 yes highlighted, 0 no
  int soundmenustate = 0;  // sound screen line 0..1
  // temp[7] holds the game-over picture decoded from go1.pcx, whose bytes
  // stay as start-up read them: the story decodes it once, not per frame.
  bool gameover_decoded = false;
};

struct Game {
  Video video;
  Input input;
  Renderer gfx;
  Resources res;
  Play play;
  Flow flow;
  FrontEnd front;
  Sound sound;
  Devices dev;
};

}  // namespace vs
