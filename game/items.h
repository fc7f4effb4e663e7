// Items dropped by carriers, and the special weapon.
#pragma once

namespace vs {

struct Game;

void showitem(Game& g);
void itemcollcheck(Game& g);
void show_spwp(Game& g);
void spwpmanage(Game& g);

}  // namespace vs
