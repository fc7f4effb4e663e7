#pragma once

#include "render/buffers.h"
#include "render/text.h"

namespace vs {

// The renderer's state: the ten frame buffers and the loaded fonts.
struct Renderer {
  FrameBuffers temp;
  Font font;
};

}  // namespace vs
