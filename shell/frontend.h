// The front-end screens of states 0, 1, 2 and 4: start logo, story, main
// menu and quit prompt.
#pragma once

#include <cstdint>

namespace vs {

struct Game;
struct Play;
struct Flow;
struct FrontEnd;

void slogo(Game& g, Flow& f, FrontEnd& fe);
int story(Game& g, Flow& f, FrontEnd& fe, int start);
int menu(Game& g, Flow& f);
// The new game that Enter on the menu's first line starts: the part of
// the play state that a game resets.
void start_new_game(Play& p);
int yesno(Game& g, Flow& f, FrontEnd& fe);

}  // namespace vs
