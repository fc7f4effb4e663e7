// The page's canvas: the 640x480 picture through the colour registers as
// RGBA bytes, handed to the page, which scales it (platform/web/page.js).
// When several game frames run in one animation frame, only the last one
// is converted and drawn.
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/dac_picture.h"
#include "platform/web.h"

// The page's side (platform/web/page.js); EM_JS functions live at file scope.
// clang-format off
EM_JS(void, page_show_picture, (const uint8_t* rgba), {
  Module.page.showPicture(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
});
// clang-format on

namespace vs {

namespace {

class WebDisplay : public Display {
public:
  WebDisplay() : rgba_(640 * 480) {}
  // The page's animation frames pace the loop; see shell/web_main.cpp.
  void waitvsync() override {}
  // The picture stays in the game's back buffer until the next frame starts;
  // its colours are taken now.
  void present(const uint8_t* pixels, const uint8_t* dac) override {
    pixels_ = pixels;
    std::memcpy(dac_, dac, sizeof dac_);
  }
  void show_latest() override {
    if (pixels_ == nullptr) return;
    // The canvas takes the bytes red, green, blue, alpha: 0xAABBGGRR.
    dac_colours(dac_, lut_);
    for (uint32_t& c : lut_) c = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
    auto* out = reinterpret_cast<uint8_t*>(rgba_.data());
    convert_picture(pixels_, lut_, out, 640 * 4);
    page_show_picture(out);
    pixels_ = nullptr;
  }

private:
  const uint8_t* pixels_ = nullptr;
  uint8_t dac_[768]{};
  uint32_t lut_[256]{};
  std::vector<uint32_t> rgba_;
};

}  // namespace

std::unique_ptr<Display> open_web_display() { return std::make_unique<WebDisplay>(); }

}  // namespace vs
