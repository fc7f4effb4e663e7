// The boss at the end of the map, and the ending count that restarts it.
#pragma once

namespace vs {

struct Game;
struct Play;

void bossmanage1(Game& g);
void bosscollcheck(Game& g);
void elogo(Play& p);

}  // namespace vs
