// Collisions, explosions and the score display.
#pragma once

namespace vs {

struct Game;

// 1 when a corner of either box lies strictly inside the other.
int boxcolide(int sx1, int sy1, int ex1, int ey1, int sx2, int sy2, int ex2, int ey2);
void collcheck(Game& g);
// The ship is hit (by an enemy, a bullet or the boss): it starts dying and
// costs a spare ship, or, with none left, ends the game under the game-over
// palette. Callers add the cue and the explosion.
void shiphit(Game& g);
void showcolide(Game& g);
void showscore(Game& g);

}  // namespace vs
