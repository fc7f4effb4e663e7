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
    case menu_line::PLAY:
      if (game(g, f.rt2) == SCREEN_DONE) {
        fade(g.video, 100);
        f.stflag = screen::MENU;
        set_music(g.sound, false);  // the music plays only during play
      }
      break;
    case menu_line::SOUND:
      if (snd(g, fe) == SCREEN_DONE) f.stflag = screen::MENU;
      break;
    case menu_line::CONTROLS:
      if (ctrl(g) == SCREEN_DONE) f.stflag = screen::MENU;
      break;
    case menu_line::HISCORE:
      if (hiscore(g) == SCREEN_DONE) f.stflag = screen::MENU;
      break;
    case menu_line::DEMO:
      if (demo(g) == SCREEN_DONE) f.stflag = screen::MENU;
      break;
    case menu_line::QUIT:
      f.stflag = screen::QUIT_PROMPT;  // nothing drawn, the prompt from the next frame
      break;
    default: break;
  }
}
}  // namespace

void dispatch(Game& g, Flow& f, FrontEnd& fe, bool& running) {
  switch (f.stflag) {
    case screen::LOGO:
      slogo(g, f, fe);
      if (g.input.scan[key::ESC]) running = false;  // held, not latched
      break;
    case screen::STORY: {
      const int start = f.stcnt++;  // the story sees the old value; its own reset to 0 stands
      if (story(g, f, fe, start) == SCREEN_DONE) running = false;
      break;
    }
    case screen::MENU:
      if (menu(g, f) == SCREEN_DONE) f.stflag = screen::QUIT_PROMPT;
      break;
    case screen::CHOSEN: dispatch_chosen(g, f, fe); break;
    case screen::QUIT_PROMPT:
      if (yesno(g, f, fe) == SCREEN_DONE) running = false;
      break;
    default: break;
  }
}

bool covers_back_buffer(const Game& g, const Flow& f) {
  switch (f.stflag) {
    case screen::LOGO:         // the logo picture
    case screen::MENU:         // the menu background
    case screen::QUIT_PROMPT:  // the quit prompt over it
      return true;
    case screen::CHOSEN:
      if (f.menuselect == menu_line::PLAY)  // the map picture, unless Esc leaves first
        return g.input.asci[key::ESC] == 0 && g.play.mapflag >= 0 && g.play.mapflag <= 2;
      // The menu background; the quit line draws nothing.
      return f.menuselect >= menu_line::SOUND && f.menuselect <= menu_line::DEMO;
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
