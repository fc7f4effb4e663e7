// The frame loop's two steps of its own: the dispatch on the screen state
// and the clock reading that renews realt and rt2.
#pragma once

namespace vs {

struct Game;
class Clock;

// The dispatch: run the handler of the current screen and act on its
// answer; clears `running` when this frame ends the program.
void dispatch(Game& g, bool& running);
// The clock reading: realt = ticks mod 65536, rt2 = ticks / 596590 (half-seconds).
void scheduler(Game& g, Clock& clock);

}  // namespace vs
