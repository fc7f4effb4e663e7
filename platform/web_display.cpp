// The page's canvas: the 640x480 picture through the colour registers as
// RGBA bytes, handed to the page, which scales it (platform/web/page.js).
#include <emscripten.h>

#include <vector>

#include "platform/video.h"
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
  void present(const uint8_t* pixels, const uint8_t* dac) override {
    for (int i = 0; i < 256; ++i) {
      const uint32_t r = dac_level8(dac[i * 3]), g = dac_level8(dac[i * 3 + 1]), b = dac_level8(dac[i * 3 + 2]);
      lut_[i] = 0xFF000000u | (b << 16) | (g << 8) | r;  // RGBA bytes in memory order
    }
    for (size_t i = 0; i < rgba_.size(); ++i) rgba_[i] = lut_[pixels[i]];
    page_show_picture(reinterpret_cast<const uint8_t*>(rgba_.data()));
  }

private:
  uint32_t lut_[256]{};
  std::vector<uint32_t> rgba_;
};

}  // namespace

std::unique_ptr<Display> open_web_display() { return std::make_unique<WebDisplay>(); }

}  // namespace vs
