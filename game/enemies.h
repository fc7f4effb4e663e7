// Enemy waves: the half-second schedule, the per-kind start data and the
// movement patterns.
#pragma once

namespace vs {

struct Game;
struct Play;

// One slot of the schedule per half second: rt2 is the half-second clock.
void makeenemy(Play& p, int rt2);
void enemymove(Play& p);

}  // namespace vs
