// The player's ship, its exhaust and missile pods, the support ships and
// the spare-ship icons.
#pragma once

namespace vs {

struct Game;

// rt2 (the half-second clock) picks the exhaust's frame.
void showmyship(Game& g, int rt2);
void showmsnum(Game& g);
void showsbship(Game& g);

}  // namespace vs
