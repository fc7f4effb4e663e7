/*
 * Serialises an indexed image as PCX: a zeroed 128-byte header is patched in place, then the rows
 * are encoded one by one and the palette is appended.
 */
#include "tools/pcx_writer.h"

namespace vs::pack {

namespace {

// Low byte first, over bytes that must already exist: 640 becomes 0x80, 0x02.
void put16(std::vector<uint8_t>& out, std::size_t at, int v) {
  out[at] = static_cast<uint8_t>(v & 0xff);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

}  // namespace

void pcx_encode_line(const uint8_t* line, int n, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < n) {
    const uint8_t v = line[i];
    int run = 1;
    while (i + run < n && run < 63 && line[i + run] == v) ++run;
    // Two set top bits mark a count, leaving six for the run, hence the limit of 63. A lone 0xC5
    // becomes 0xC1 0xC5; a lone 0x20 stays one byte.
    if (run > 1 || v >= 0xC0) {
      out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(v);
    } else {
      out.push_back(v);
    }
    i += run;
  }
}

std::vector<uint8_t> pcx_file(const Image& img, const Palette& pal) {
  std::vector<uint8_t> out(128, 0);
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version 3.0 and later: 256-colour palette at the end
  out[2] = 1;   // run-length
  out[3] = 8;   // bits per pixel
  put16(out, 4, 0);
  put16(out, 6, 0);
  // Inclusive maximum: width 640 stores 639.
  put16(out, 8, img.w - 1);
  put16(out, 10, img.h - 1);
  put16(out, 12, 72);
  put16(out, 14, 72);
  out[65] = 1;            // planes
  put16(out, 66, img.w);  // bytes per line (even for 640)
  put16(out, 68, 1);      // colour palette
  put16(out, 70, img.w);
  put16(out, 72, img.h);
  for (int y = 0; y < img.h; ++y) pcx_encode_line(&img.px[static_cast<std::size_t>(y * img.w)], img.w, out);
  out.push_back(12);
  const auto p = palette_bytes(pal);
  out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace vs::pack
