// A boss image: one sprite record whose length is the file's; checked as
// the loader does, then drawn as the boss fight draws it.
#include "render/sprites.h"
#include "resources/resources.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> b(data, size);
  if (vs::check_sprite_file("eboss1.mid", b)) return 0;
  auto buf = vs::fuzz::fresh_buffer();
  const uint8_t at[4] = {data[size - 1], data[size / 2], data[size / 3], data[0]};
  const int x = vs::fuzz::coord(at, 640), y = vs::fuzz::coord(at + 2, 480);
  vs::putico2(x, y, data, *buf);
  vs::putico(x, y, 1.5f, data, *buf);
  vs::putgrm(x, y, data, *buf);
  return 0;
}
