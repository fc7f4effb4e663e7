// What the window draws over the scaled picture, last, each frame: the
// platform layer's own marks (notices), never part of the game's picture,
// so never in --shot, F12 or the frame hash.
#pragma once

#include <cstdint>

#include "platform/scaling.h"

namespace vs {

struct OverlayTarget {
  uint32_t* pixels = nullptr;  // 0xFFRRGGBB (an XRGB window reads the same)
  int pitch = 0;               // in pixels
  int w = 0, h = 0;            // the whole output, in its real pixels
  Area picture;                // where the picture lies in it
};

class Overlay {
public:
  virtual ~Overlay() = default;
  // Whether draw() has anything to draw this frame (asked first, so an
  // idle overlay costs nothing).
  virtual bool active() const = 0;
  // Draws into `t` by writing opaque pixels only, never reading them: on
  // the window surface the target holds the scaled picture, on a renderer
  // it is a layer of transparent pixels laid over the picture.
  virtual void draw(const OverlayTarget& t) = 0;
};

}  // namespace vs
