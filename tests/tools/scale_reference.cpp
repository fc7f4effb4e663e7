// The window's pixels as they must be: a 640x480 RGB picture (raw, as
// `convert shot.png rgb:-` writes a --shot) scaled to W x H in a scaling
// mode by the scaler's per-pixel reference, written as raw RGB.
// Usage: scale_reference sharp|integer|stretch W H IN.rgb OUT.rgb
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/scaler.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: scale_reference MODE W H IN.rgb OUT.rgb\n");
    return 2;
  }
  const vs::Scaling mode = std::strcmp(argv[1], "integer") == 0   ? vs::Scaling::integer
                           : std::strcmp(argv[1], "stretch") == 0 ? vs::Scaling::stretch
                                                                  : vs::Scaling::sharp;
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  std::vector<uint8_t> in(640 * 480 * 3);
  FILE* f = std::fopen(argv[4], "rb");
  if (f == nullptr || std::fread(in.data(), 1, in.size(), f) != in.size()) {
    std::fprintf(stderr, "scale_reference: cannot read 640x480 RGB from %s\n", argv[4]);
    return 1;
  }
  std::fclose(f);
  // The picture's colours as a palette again (a shot has at most 256).
  std::map<uint32_t, uint8_t> index;
  uint32_t lut[256]{};
  std::vector<uint8_t> picture(640 * 512);
  for (int i = 0; i < 640 * 480; ++i) {
    const uint32_t c = 0xFF000000u | (in[i * 3] << 16) | (in[i * 3 + 1] << 8) | in[i * 3 + 2];
    auto it = index.find(c);
    if (it == index.end()) {
      if (index.size() == 256) {
        std::fprintf(stderr, "scale_reference: more than 256 colours\n");
        return 1;
      }
      it = index.emplace(c, static_cast<uint8_t>(index.size())).first;
      lut[it->second] = c;
    }
    picture[static_cast<size_t>(i)] = it->second;
  }
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  vs::scale_picture_reference(mode, picture.data(), lut, reinterpret_cast<uint8_t*>(out.data()), w, h, w * 4);
  std::vector<uint8_t> rgb(out.size() * 3);
  for (size_t i = 0; i < out.size(); ++i) {
    rgb[i * 3] = static_cast<uint8_t>(out[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(out[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(out[i]);
  }
  FILE* o = std::fopen(argv[5], "wb");
  if (o == nullptr || std::fwrite(rgb.data(), 1, rgb.size(), o) != rgb.size() || std::fclose(o) != 0) {
    std::fprintf(stderr, "scale_reference: cannot write %s\n", argv[5]);
    return 1;
  }
  return 0;
}
