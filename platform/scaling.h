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
// The window multiple for a desktop whose usable area is usable_w x
// usable_h: `asked` (0 for "as large as fits"), reduced to what fits.
int window_multiple(int asked, int usable_w, int usable_h);

}  // namespace vs
