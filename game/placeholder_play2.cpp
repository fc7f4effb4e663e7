// Placeholder for the collision, item and boss modules until they land.
#include "game/boss.h"
#include "game/collisions.h"
#include "game/items.h"
#include "shell/world.h"

namespace vs {

int boxcolide(int, int, int, int, int, int, int, int) { return 0; }
void collcheck(Game&) {}
void showcolide(Game&) {}
void showscore(Game&) {}
void showitem(Game&) {}
void itemcollcheck(Game&) {}
void show_spwp(Game&) {}
void spwpmanage(Game&) {}
void bossmanage1(Game&) {}
void bosscollcheck(Game&) {}
void elogo(Game&) {}

}  // namespace vs
