// Where the 640x480 picture goes in a window or on a full screen: the
// geometry of the scaling modes, kept apart from SDL so it can be checked
// on its own.
#pragma once

namespace vs {

// How the 640x480 picture fills the window.
enum class Scaling {
  sharp,    // whole multiples, then linear filtering to the largest 4:3 area
  integer,  // whole multiples only, black bars
  stretch,  // the whole window, aspect ignored
};

struct Area {
  int x = 0, y = 0, w = 640, h = 480;
};

// The largest whole multiple of 640x480 that fits w x h; 1 when none does
// (the picture is then shrunk, which no mode can avoid).
int whole_multiple(int w, int h);
// The rectangle of an out_w x out_h output (real pixels) that shows the
// picture in the given mode, centred.
Area picture_area(Scaling mode, int out_w, int out_h);
// The room a window's frame (title bar and borders) takes on the desktop,
// as the window system reports it, or the room kept for it before a
// window exists (a centred window is moved down by its title bar).
struct Frame {
  int w = 16, h = 56;
};
// The window's inside for a usable desktop of usable_w x usable_h and a
// frame: 640x480 times `asked` when given (reduced to what fits); else the
// largest that fits in the mode, a whole multiple with integer, the largest
// 4:3 area with sharp and stretch (on 1366x768 larger than 640x480 though
// 2x does not fit); never below 640x480.
Area window_size(Scaling mode, int asked, int usable_w, int usable_h, Frame frame = {});

}  // namespace vs
