// The shell's own state: the screen flow with its clock, and what the
// front-end screens keep between frames. Only the shell sees it; play is
// handed the half-second clock as a value.
#pragma once

#include <cstdint>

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

}  // namespace vs
