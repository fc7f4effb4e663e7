// Build step: turns the first 128 glyphs of an 8x8 PC console font (PSF 1
// or 2, uncompressed, on stdin) into the C++ table rom_font_8x8 on stdout.
// The PC's ROM character set is not ours to ship, so it is converted from
// the system's console font when the game is built.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

int main() {
  std::vector<uint8_t> b;
  for (int c; (c = std::getchar()) != EOF;) b.push_back(static_cast<uint8_t>(c));
  size_t offset = 0, height = 0, width = 8, count = 0;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {  // PSF 1
    offset = 4;
    height = b[3];
    count = (b[2] & 1) ? 512 : 256;
  } else if (b.size() >= 32 && b[0] == 0x72 && b[1] == 0xb5 && b[2] == 0x4a && b[3] == 0x86) {  // PSF 2
    const auto u32 = [&](size_t at) {
      return static_cast<size_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
    };
    offset = u32(8);
    count = u32(16);
    height = u32(24);
    width = u32(28);
    if (u32(20) != height) height = 0;  // glyphs wider than one byte per row
  } else {
    std::fprintf(stderr, "psf_to_table: not a PSF font\n");
    return 1;
  }
  if (height != 8 || width != 8 || count < 128 || b.size() < offset + 128 * 8) {
    std::fprintf(stderr, "psf_to_table: need an 8x8 font of at least 128 glyphs\n");
    return 1;
  }
  std::printf("// Generated at build time from the system's 8x8 console font; do not edit.\n");
  std::printf("#include \"render/text.h\"\n\nnamespace vs {\n\nconst uint8_t rom_font_8x8[1024] = {\n");
  for (size_t g = 0; g < 128; ++g) {
    std::printf("   ");
    for (size_t r = 0; r < 8; ++r) std::printf(" 0x%02X,", b[offset + g * 8 + r]);
    std::printf("  // %zu\n", g);
  }
  std::printf("};\n\n}  // namespace vs\n");
  return 0;
}
