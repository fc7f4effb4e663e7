// One frame of play and the life cycle of a game: fade-in, death fade-out
// with the respawn, the game-over display and the Esc exit.
#pragma once

namespace vs {

struct Game;

// One play frame; 27 when it ends the game and asks for the menu.
int game(Game& g);
void fadein(Game& g);
void fadeout(Game& g);
int gameover(Game& g);
// The new-game reset that the menu performs on Enter on its first line.
void newgame(Game& g);

}  // namespace vs
