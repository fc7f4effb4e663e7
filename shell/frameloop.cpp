#include "shell/frameloop.h"

#include "game/frame.h"
#include "game/world.h"
#include "platform/devices.h"
#include "platform/scancodes.h"
#include "platform/video.h"
#include "shell/frontend.h"
#include "shell/screens.h"
#include "shell/settings.h"
#include "sound/sound.h"

namespace vs {

namespace {
// State 3: the screen chosen in the menu.
void dispatch_chosen(Game& g, Flow& f, FrontEnd& fe) {
  switch (f.menuselect) {
    case 0:
      if (game(g, f.rt2) == SCREEN_DONE) {
        fade(g.video, 100);
        f.stflag = 2;
        set_music(g.sound, false);  // the music plays only during play
      }
      break;
    case 1:
      if (snd(g, fe) == SCREEN_DONE) f.stflag = 2;
      break;
    case 2:
      if (ctrl(g) == SCREEN_DONE) f.stflag = 2;
      break;
    case 3:
      if (hiscore(g) == SCREEN_DONE) f.stflag = 2;
      break;
    case 4:
      if (demo(g) == SCREEN_DONE) f.stflag = 2;
      break;
    case 5:
      f.stflag = 4;  // quit: nothing drawn, the prompt from the next frame
      break;
    default:
      break;
  }
}
}  // namespace

void dispatch(Game& g, Flow& f, FrontEnd& fe, bool& running) {
  switch (f.stflag) {
    case 0:
      slogo(g, f, fe);
      if (g.input.scan[key::ESC]) running = false;  // held, not latched
      break;
    case 1: {
      const int start = f.stcnt++;  // the story sees the old value; its own reset to 0 stands
      if (story(g, f, fe, start) == SCREEN_DONE) running = false;
      break;
    }
    case 2:
      if (menu(g, f) == SCREEN_DONE) f.stflag = 4;
      break;
    case 3:
      dispatch_chosen(g, f, fe);
      break;
    case 4:
      if (yesno(g, f, fe) == SCREEN_DONE) running = false;
      break;
    default:
      break;
  }
}

bool covers_back_buffer(const Game& g, const Flow& f) {
  switch (f.stflag) {
    case 0:  // the logo picture
    case 2:  // the menu background
    case 4:  // the quit prompt over it
      return true;
    case 3:
      if (f.menuselect == 0)  // the map picture, unless Esc leaves first
        return g.input.asci[key::ESC] == 0 && g.play.mapflag >= 0 && g.play.mapflag <= 2;
      return f.menuselect >= 1 && f.menuselect <= 4;  // the menu background; line 5 draws nothing
    default:  // the story draws its lines only
      return false;
  }
}

void scheduler(Flow& f, Clock& clock) {
  const uint64_t t = clock.ticks();
  f.realt = static_cast<uint16_t>(t & 0xFFFF);
  f.rt2 = static_cast<int>(t / 596590);
}

}  // namespace vs
