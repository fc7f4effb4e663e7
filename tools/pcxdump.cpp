// pcxdump: a PCX file as the game's own reader sees it, for comparing with
// other readers in the tests.
//
//   pcxdump --rgb FILE      the 640x480 picture as raw 8-bit RGB on stdout,
//                           each pixel through the palette of the same file
//   pcxdump --palette FILE  the 256 palette entries, "i r g b" per line, in
//                           the 6-bit levels the game loads
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "render/buffers.h"
#include "render/pcx.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "--rgb" && std::string(argv[1]) != "--palette")) {
    std::fprintf(stderr, "usage: pcxdump --rgb|--palette FILE\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary | std::ios::ate);
  std::vector<uint8_t> file(in ? static_cast<size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!in || file.size() < static_cast<size_t>(vs::PCX_MIN_FILE)) {
    std::fprintf(stderr, "pcxdump: %s: not a readable PCX file\n", argv[2]);
    return 1;
  }
  uint8_t pal[768];
  vs::readpal(file, pal);
  if (std::string(argv[1]) == "--palette") {
    for (int i = 0; i < 256; ++i) std::printf("%d %d %d %d\n", i, pal[i * 3], pal[i * 3 + 1], pal[i * 3 + 2]);
    return 0;
  }
  auto buf = std::make_unique<vs::Buffer>();
  buf->fill(0);
  vs::readpcx(file, *buf);
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(vs::SCREEN_BYTES) * 3);
  for (int i = 0; i < vs::SCREEN_BYTES; ++i) {
    const uint8_t c = (*buf)[static_cast<size_t>(i)];
    // The file holds 8-bit levels; the reader keeps their top six bits.
    // Ours repeat the top bits below them, which this undoes exactly.
    for (int k = 0; k < 3; ++k) {
      const uint8_t v = pal[c * 3 + k];
      rgb.push_back(static_cast<uint8_t>((v << 2) | (v >> 4)));
    }
  }
  std::fwrite(rgb.data(), 1, rgb.size(), stdout);
  return 0;
}
