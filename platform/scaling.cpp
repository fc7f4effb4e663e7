/*
 * Computes where the 640x480 picture sits in an output and how large a window to open for it. Both
 * calculations use the same whole-multiple rule, and the window size borrows the sharp area when
 * no multiple is asked for.
 */
#include "platform/scaling.h"

#include <algorithm>

namespace vs {

int whole_multiple(int w, int h) { return std::max(1, std::min(w / 640, h / 480)); }

Area picture_area(Scaling mode, int out_w, int out_h) {
  Area a;
  out_w = std::max(1, out_w);
  out_h = std::max(1, out_h);
  switch (mode) {
    case Scaling::stretch:
      a.w = out_w;
      a.h = out_h;
      break;
    case Scaling::integer:
      if (out_w >= 640 && out_h >= 480) {
        const int k = whole_multiple(out_w, out_h);
        a.w = 640 * k;
        a.h = 480 * k;
        break;
      }
      [[fallthrough]];  // smaller than the picture: shrink it, aspect kept
    case Scaling::sharp:
      // The largest 4:3 area; 4:3 exactly, so the pixels stay square.
      if (out_w * 3 >= out_h * 4) {
        // Rounding down to a multiple of 3 keeps the width whole: 1366x768 gives 1024x768, and an
        // ample width with height 1000 gives 1332x999.
        a.h = out_h - out_h % 3;
        a.w = a.h / 3 * 4;
      } else {
        a.w = out_w - out_w % 4;
        a.h = a.w / 4 * 3;
      }
      a.w = std::max(a.w, 4);
      a.h = std::max(a.h, 3);
      break;
  }
  a.x = (out_w - a.w) / 2;
  a.y = (out_h - a.h) / 2;
  return a;
}

Area window_size(Scaling mode, int asked, int usable_w, int usable_h, Frame frame) {
  const int room_w = usable_w - frame.w, room_h = usable_h - frame.h;
  Area a;
  if (asked > 0 || mode == Scaling::integer) {
    // whole_multiple never returns 0, so too small a room still yields 640x480; asking for 3 where
    // 2 fit gives 1280x960.
    const int k = asked > 0 ? std::min(asked, whole_multiple(room_w, room_h)) : whole_multiple(room_w, room_h);
    a.w = 640 * k;
    a.h = 480 * k;
  } else if (room_w >= 640 && room_h >= 480) {
    const Area fit = picture_area(Scaling::sharp, room_w, room_h);
    a.w = fit.w;
    a.h = fit.h;
  }
  return a;
}

}  // namespace vs
