// The Johab text drawer on any string: the first bytes place it (near and
// past every edge) and choose the size; the rest is the text, cut at its
// first NUL as the game's strings are.
#include <memory>
#include <vector>

#include "render/text.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  static const auto font = [] {
    auto f = std::make_unique<vs::Font>();
    std::vector<uint8_t> fnt(vs::HANGUL_FNT_SIZE);
    for (size_t i = 0; i < fnt.size(); ++i) fnt[i] = static_cast<uint8_t>(i * 37 + (i >> 5));
    vs::read_font(fnt.data(), *f);
    return f;
  }();
  std::vector<uint8_t> text(data + 5, data + size);
  text.push_back(0);
  auto buf = vs::fuzz::fresh_buffer();
  const int x = vs::fuzz::coord(data, 640), y = vs::fuzz::coord(data + 2, 480);
  vs::houttextxy(*font, x, y, text.data(), data[4], *buf, data[4] & 1);
  vs::blitstr(*font, x, y, text.data(), data[4], *buf);
  return 0;
}
