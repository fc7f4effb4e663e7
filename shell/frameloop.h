// The frame loop's two steps of its own: the dispatch on the screen state
// and the clock reading that renews realt and rt2.
#pragma once

namespace vs {

struct Game;
struct Flow;
struct FrontEnd;
class Clock;

// The dispatch: run the handler of the current screen and act on its
// answer; clears `running` when this frame ends the program.
void dispatch(Game& g, Flow& f, FrontEnd& fe, bool& running);
// True when the handler that dispatch() would run now copies a whole
// picture into the back buffer before it draws or reads anything (the
// logo, the menu, the quit prompt, play, the settings screens). The clear
// after the previous frame is then invisible and may be left out; the
// story, Esc in play and the quit line draw on the cleared buffer.
bool covers_back_buffer(const Game& g, const Flow& f);
// The clock reading: realt = ticks mod 65536, rt2 = ticks / 596590 (half-seconds).
void scheduler(Flow& f, Clock& clock);

}  // namespace vs
