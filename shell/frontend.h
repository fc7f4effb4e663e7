// The front-end screens of states 0, 1, 2 and 4: start logo, story, main
// menu and quit prompt.
#pragma once

#include <cstdint>

namespace vs {

struct Game;

void slogo(Game& g);
int story(Game& g, int start);
int menu(Game& g);
int yesno(Game& g);

}  // namespace vs
