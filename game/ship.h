// The player's ship, its exhaust and missile pods, the support ships and
// the spare-ship icons.
#pragma once

namespace vs {

struct Game;

void showmyship(Game& g);
void showmsnum(Game& g);
void showsbship(Game& g);

}  // namespace vs
