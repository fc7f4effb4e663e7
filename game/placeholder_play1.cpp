// Placeholder for the first play modules until they land: the stage does
// not run yet, but the new-game reset is real.
#include "game/enemies.h"
#include "game/enemyfire.h"
#include "game/frame.h"
#include "game/map.h"
#include "game/ship.h"
#include "game/shots.h"
#include "shell/world.h"

namespace vs {

int game(Game& g) {
  if (g.input.asci[1]) {
    g.input.asci[1] = 0;
    return 27;
  }
  return 0;
}
void fadein(Game&) {}
void fadeout(Game&) {}
int gameover(Game&) { return 0; }

void newgame(Game& g) {
  Play& p = g.play;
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
}

void mapscroll(Game&) {}
void showmyship(Game&) {}
void showmsnum(Game&) {}
void showsbship(Game&) {}
void makemybl(Game&) {}
void myblmove(Game&) {}
void checkmybl(Game&) {}
void makeenemy(Game&) {}
void enemymove(Game&) {}
void checkenemy(Game&) {}
int wdegreeregion(int, int, int, int) { return 0; }
void makeebl(Game&) {}
void checkebl(Game&) {}

}  // namespace vs
