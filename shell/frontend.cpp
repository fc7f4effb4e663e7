// The front-end screens of states 0, 1, 2 and 4: the start logo, the story,
// the main menu and the quit prompt. Each call draws one whole frame into
// the back buffer temp[0] and reads the key tables: `asci` (press latches)
// for every key here.
#include "shell/frontend.h"

#include <cstdlib>

#include "game/frame.h"
#include "game/world.h"
#include "platform/input.h"
#include "platform/scancodes.h"
#include "platform/video.h"
#include "render/pcx.h"
#include "render/sprites.h"
#include "render/text.h"
#include "resources/texts.h"
#include "shell/screens.h"

namespace vs {

namespace {

// For menu line i, the number of its highlighted picture in pics; the
// normal picture is the next one.
constexpr int menulist[menu_line::COUNT] = {0, 6, 8, 10, 12, 14};

// The animated cursor: grim[0..7], a frame picked by the clock's low bits.
const uint8_t* cursor_frame(const Game& g, const Flow& f) { return g.res.grim[f.realt % 8]; }

const uint8_t* pic(const Game& g, int n) { return g.res.pics[static_cast<size_t>(n)]; }

}  // namespace

void slogo(Game& g, Flow& f, FrontEnd& fe) {
  Buffer& back = g.gfx.temp[0];
  back = g.gfx.temp[9];
  houttextxy(g.gfx.font, 350, 300, g.res.texts->logo_caption, 14, back, 1);
  fade(g.video, fe.fadecnt);
  fe.fadecnt += 1;
  if (fe.fadecnt == 100) {
    fade(g.video, 100);
    f.stflag = screen::STORY;
  }
  if (g.input.asci[key::SPACE]) {
    clear_presses(g.input);
    fade(g.video, 100);
    f.stflag = screen::STORY;
  }
}

int story(Game& g, Flow& f, FrontEnd& fe, int start) {
  Buffer& back = g.gfx.temp[0];
  for (int i = 0; i < STORY_LINES; ++i) {
    const int y = 479 + 32 * i - start;
    if (y > 479) break;  // every later line is lower still
    const int color = 16 + std::abs(y - 240) / 16;
    houttextxy(g.gfx.font, 50, y, g.res.texts->statement[static_cast<size_t>(i)], color, back, 0);
  }
  if (start > 1120) {
    f.stflag = screen::MENU;
    f.stcnt = 0;
  }
  if (g.input.asci[key::SPACE]) {
    clear_presses(g.input);
    f.stflag = screen::MENU;
    f.stcnt = 0;
  }
  if (g.input.asci[key::ESC]) {
    clear_presses(g.input);
    return SCREEN_DONE;
  }
  // The game-over picture reaches temp[7] here, so it is in place before
  // the menu (and play) can be reached. The original decoded it on every
  // story frame; the same bytes give the same picture, so once is enough.
  if (!fe.gameover_decoded) {
    readpcx(g.res.go1pcx, g.gfx.temp[7]);
    fe.gameover_decoded = true;
  }
  return 0;
}

int menu(Game& g, Flow& f) {
  Buffer& back = g.gfx.temp[0];
  back = g.gfx.temp[8];
  for (int i = 0; i < menu_line::COUNT; ++i) putico2(320, 160 + 40 * i, pic(g, menulist[i] + 1), back);

  if (g.input.asci[key::UP]) {
    g.input.asci[key::UP] = 0;
    f.menuselect = f.menuselect == menu_line::PLAY ? menu_line::QUIT : f.menuselect - 1;
  }
  if (g.input.asci[key::DOWN]) {
    g.input.asci[key::DOWN] = 0;
    f.menuselect = f.menuselect == menu_line::QUIT ? menu_line::PLAY : f.menuselect + 1;
  }
  if (g.input.asci[key::ENTER]) {
    g.input.asci[key::ENTER] = 0;
    f.stflag = screen::CHOSEN;
    if (f.menuselect == menu_line::PLAY) {
      fade(g.video, 0);  // black at once; play fades itself in
      start_new_game(g.play);
    }
  }
  if (g.input.asci[key::ESC]) {
    g.input.asci[key::ESC] = 0;
    return SCREEN_DONE;  // before the highlight: this frame shows no highlighted line
  }

  const uint8_t* lit = pic(g, menulist[f.menuselect]);
  const int y = 160 + 40 * f.menuselect;
  putico2(320, y, lit, back);
  // Half the width from the low byte of the width field only, as the
  // original read it: a picture 256 or more wide pulls the cursors in.
  const int w = lit[0] / 2;
  putico2(290 - w, y - 5, cursor_frame(g, f), back);
  putico2(350 + w, y - 5, cursor_frame(g, f), back);
  return 0;
}

void start_new_game(Play& p) {
  p.playerstartflag = 1;
  p.ms.x = 320;
  p.ms.y = 400;
  p.mapflag = 0;
  p.EN.clear();
  p.BL.clear();
  p.EBL.clear();
  p.CL.clear();
  p.SCL.clear();
  p.fadeccnt = 0;
  p.score = 0;
  p.misnum = 0;
  p.myshipnum = 3;
  p.numspwp = 3;
  p.crtblpower = 1;
  p.sbnum = 0;
  p.ITM.clear();
  p.bo[0].life = 6000;
  // Kept on purpose: sbs[] positions, spwpflag/spwpcnt, the shot timers,
  // playerdieflag, and the boss and ending state.
}

int yesno(Game& g, Flow& f, FrontEnd& fe) {
  Buffer& back = g.gfx.temp[0];
  int& yes = fe.yesnoflag;
  back = g.gfx.temp[8];
  putico(270, 240, 1.0f, pic(g, yes == 1 ? 18 : 19), back);
  putico(380, 240, 1.0f, pic(g, yes == 0 ? 20 : 21), back);
  putico(yes == 0 ? 380 : 270, 250, 0.7f, cursor_frame(g, f), back);

  // Every handled key forgets all presses, so the first of these wins.
  if (g.input.asci[key::LEFT]) {
    clear_presses(g.input);
    yes = yes == 1 ? 0 : 1;
  }
  if (g.input.asci[key::RIGHT]) {
    clear_presses(g.input);
    yes = yes == 0 ? 1 : 0;
  }
  if (g.input.asci[key::ENTER]) {
    clear_presses(g.input);
    if (yes == 1) return SCREEN_DONE;
    if (yes == 0) f.stflag = screen::MENU;
  }
  if (g.input.asci[key::ESC]) {
    clear_presses(g.input);
    f.stflag = screen::MENU;
  }
  return 0;
}

}  // namespace vs
