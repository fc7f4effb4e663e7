// The shell's own state: the screen flow with its clock, and what the
// front-end screens keep between frames. Only the shell sees it; play is
// handed the half-second clock as a value.
#pragma once

#include <cstdint>

namespace vs {

// The screen states, the values of stflag, with the original's numbers.
namespace screen {
constexpr int LOGO = 0;
constexpr int STORY = 1;
constexpr int MENU = 2;
constexpr int CHOSEN = 3;  // the screen of the menu line chosen (menuselect)
constexpr int QUIT_PROMPT = 4;
}  // namespace screen

// The menu's lines top to bottom, the values of menuselect.
namespace menu_line {
constexpr int PLAY = 0;
constexpr int SOUND = 1;
constexpr int CONTROLS = 2;
constexpr int HISCORE = 3;
constexpr int DEMO = 4;
constexpr int QUIT = 5;
constexpr int COUNT = 6;
}  // namespace menu_line

// Screen flow and clock (the frame loop's state).
struct Flow {
  int stflag = screen::LOGO;         // the current screen
  int stcnt = 0;                     // story scroll position
  int menuselect = menu_line::PLAY;  // highlighted / chosen menu line
  uint16_t realt = 0;                // low 16 bits of the tick count
  int rt2 = 0;                       // whole half-seconds since the first reading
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
