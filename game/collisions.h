// Collisions, explosions and the score display.
#pragma once

namespace vs {

struct Game;

// 1 when a corner of either box lies strictly inside the other.
int boxcolide(int sx1, int sy1, int ex1, int ey1, int sx2, int sy2, int ex2, int ey2);
void collcheck(Game& g);
void showcolide(Game& g);
void showscore(Game& g);

}  // namespace vs
