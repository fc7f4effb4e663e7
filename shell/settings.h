// The settings and information screens that the menu opens: sound,
// controls, high scores and demo.
#pragma once

namespace vs {

struct Game;

int snd(Game& g);
int ctrl(Game& g);
int hiscore(Game& g);
int demo(Game& g);

}  // namespace vs
