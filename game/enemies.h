// Enemy waves: the half-second schedule, the per-kind start data and the
// movement patterns.
#pragma once

namespace vs {

struct Game;

void makeenemy(Game& g);
void enemymove(Game& g);

}  // namespace vs
