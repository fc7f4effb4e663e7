// A PCX picture as the loader takes it: the length check, then the decoder
// into a frame buffer.
#include "render/pcx.h"
#include "resources/resources.h"
#include "tests/fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  if (vs::check_pcx("fuzz.pcx", file)) return 0;
  auto buf = vs::fuzz::fresh_buffer();
  vs::readpcx(file, *buf);
  return 0;
}
