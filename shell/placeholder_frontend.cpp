// Placeholder screens until the front end lands: they draw nothing but
// keep the screen flow (the logo's 100 frames, the story's 1122, the
// menu's Enter and Esc, the prompt's Enter and Esc).
#include "game/frame.h"
#include "platform/video.h"
#include "shell/frontend.h"
#include "shell/settings.h"
#include "shell/world.h"

namespace vs {

void slogo(Game& g) {
  fade(g.video, g.front.fadecnt);
  if (++g.front.fadecnt == 100) {
    fade(g.video, 100);
    g.flow.stflag = 1;
  }
  if (g.input.asci[0x39]) {
    clear_presses(g.input);
    fade(g.video, 100);
    g.flow.stflag = 1;
  }
}

int story(Game& g, int start) {
  if (start > 1120) {
    g.flow.stflag = 2;
    g.flow.stcnt = 0;
  }
  if (g.input.asci[0x39]) {
    clear_presses(g.input);
    g.flow.stflag = 2;
    g.flow.stcnt = 0;
  }
  if (g.input.asci[1]) {
    clear_presses(g.input);
    return 27;
  }
  return 0;
}

int menu(Game& g) {
  if (g.input.asci[0x1c]) {
    g.input.asci[0x1c] = 0;
    g.flow.stflag = 3;
    if (g.flow.menuselect == 0) {
      fade(g.video, 0);
      newgame(g);
    }
  }
  if (g.input.asci[1]) {
    g.input.asci[1] = 0;
    return 27;
  }
  return 0;
}

int yesno(Game& g) {
  if (g.input.asci[0x1c]) {
    clear_presses(g.input);
    if (g.front.yesnoflag == 1) return 27;
    g.flow.stflag = 2;
  }
  if (g.input.asci[1]) {
    clear_presses(g.input);
    g.flow.stflag = 2;
  }
  return 0;
}

static int esc_back(Game& g) {
  if (g.input.asci[1]) {
    clear_presses(g.input);
    return 27;
  }
  return 0;
}
int snd(Game& g) { return esc_back(g); }
int ctrl(Game& g) { return esc_back(g); }
int hiscore(Game& g) { return esc_back(g); }
int demo(Game& g) { return esc_back(g); }

}  // namespace vs
