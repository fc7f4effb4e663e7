// One frame of play and the life cycle of a game: fade-in, death fade-out
// with the respawn, the game-over display and the Esc exit.
#pragma once

namespace vs {

struct Game;

// What a screen handler returns when its screen is done (27, the value the
// original's handlers return): play and the screens the menu opens go back
// to the menu, the menu opens the quit prompt, the story and a "yes" at the
// quit prompt end the program. Any other value keeps the screen.
constexpr int SCREEN_DONE = 27;

// One play frame; SCREEN_DONE when it ends the game and asks for the menu.
// rt2 is the frame loop's half-second clock, which the enemy schedule and a
// few animations follow.
int game(Game& g, int rt2);
void fadein(Game& g);
void fadeout(Game& g);
int gameover(Game& g);

}  // namespace vs
