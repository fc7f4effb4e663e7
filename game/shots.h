// Player shots: gun volleys, missiles and support-ship fans.
#pragma once

namespace vs {

struct Game;

void makemybl(Game& g);
void myblmove(Game& g);
void checkmybl(Game& g);

}  // namespace vs
