// Player shots: gun volleys, missiles and support-ship fans.
#pragma once

namespace vs {

struct Game;

void makemybl(Game& g);
void myblmove(Game& g);
// rt2 (the half-second clock) picks the gun shots' frame.
void checkmybl(Game& g, int rt2);

}  // namespace vs
