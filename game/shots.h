// Player shots: gun volleys, missiles and support-ship fans.
#pragma once

namespace vs {

struct Game;
struct Play;

void makemybl(Game& g);
void myblmove(Play& p);
// rt2 (the half-second clock) picks the gun shots' frame.
void checkmybl(Game& g, int rt2);

}  // namespace vs
