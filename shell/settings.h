// The settings and information screens that the menu opens: sound,
// controls, high scores and demo.
#pragma once

namespace vs {

struct Game;
struct FrontEnd;

int snd(Game& g, FrontEnd& fe);
int ctrl(Game& g);
int hiscore(Game& g);
int demo(Game& g);

}  // namespace vs
