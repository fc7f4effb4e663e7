// Enemy update and enemy fire: removal and drawing of enemies, aimed fire
// in sixteen directions, enemy bullets.
#pragma once

namespace vs {

struct Game;

void checkenemy(Game& g);
// Direction from (x2, y2) towards (x1, y1): 0 down, 4 right, 8 up, 12 left.
int wdegreeregion(int x1, int y1, int x2, int y2);
void makeebl(Game& g);
void checkebl(Game& g);

}  // namespace vs
