// The sprite sheets: the loader's record checks against its size tables,
// then every record drawn by all three blitters, near every edge. An input
// of a sheet's exact length is checked as that sheet; any other length must
// be refused by both checks.
#include "render/sprites.h"
#include "resources/resources.h"
#include "tests/fuzz/fuzz.h"

namespace {

template <size_t N>
void draw_sheet(std::span<const uint8_t> b, const std::array<int, N>& sizes) {
  auto buf = vs::fuzz::fresh_buffer();
  size_t off = 0;
  for (size_t i = 0; i < N; ++i) {
    const uint8_t* r = b.data() + off;
    const int x = vs::fuzz::coord(r + 4 + (i % 2), 640), y = vs::fuzz::coord(r + 5, 480);
    vs::putico2(x, y, r, *buf);
    vs::putgrm(x, y, r, *buf);
    vs::putico(x, y, 0.3f + static_cast<float>(i % 5) * 0.4f, r, *buf);
    off += static_cast<size_t>(sizes[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> b(data, size);
  const bool gechar_ok = !vs::check_sheet("ggechar.chr", b, vs::gecharsize);
  const bool gfnt_ok = !vs::check_sheet("gfnt.fnt", b, vs::gfntsize);
  if (gechar_ok) draw_sheet(b, vs::gecharsize);
  if (gfnt_ok) draw_sheet(b, vs::gfntsize);
  return 0;
}
