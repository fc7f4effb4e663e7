// "HANGUL.FNT": the loader takes only its exact length, so the bytes are
// fitted to it; then every syllable of the story is composed and drawn at
// both sizes.
#include <algorithm>
#include <memory>
#include <vector>

#include "render/text.h"
#include "resources/texts.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> fnt(vs::HANGUL_FNT_SIZE, 0);
  std::copy_n(data, std::min(size, fnt.size()), fnt.begin());
  auto font = std::make_unique<vs::Font>();
  vs::read_font(fnt.data(), *font);
  auto buf = vs::fuzz::fresh_buffer();
  for (size_t i = 0; i < vs::story_text.size(); ++i)
    vs::houttextxy(*font, 10, static_cast<int>(i) * 20, vs::statement[i], 15, *buf, static_cast<int>(i % 2));
  return 0;
}
