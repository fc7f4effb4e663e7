// PCX decoding and palette reading over the bytes of a whole file.
#include "render/pcx.h"

#include <cstring>

namespace vs {

namespace {

uint16_t le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// The original's limits: one past the visible area, not 639 and 479.
constexpr int MAX_PX = SCREEN_W;  // 640
constexpr int MAX_PY = SCREEN_H;  // 480

// A run is at most 63 pixels and starts at a column <= 640 on a row <= 480,
// so the furthest store is 480 * 640 + 703, well inside the buffer.
static_assert(MAX_PY * SCREEN_W + MAX_PX + 63 < BUF_SIZE);

}  // namespace

PCX pcx_header(std::span<const uint8_t> file) {
  PCX h{};
  if (file.size() < static_cast<size_t>(PCX_HEADER)) return h;
  h.maker = file[0];
  h.ver = file[1];
  h.code = file[2];
  h.bit = file[3];
  h.x1 = le16(file, 4);
  h.y1 = le16(file, 6);
  h.x2 = le16(file, 8);
  h.y2 = le16(file, 10);
  h.mx = le16(file, 12);
  h.my = le16(file, 14);
  std::memcpy(h.pal, file.data() + 16, sizeof h.pal);
  h.mode = file[64];
  h.plane = file[65];
  h.nubi = le16(file, 66);
  h.info = le16(file, 68);
  h.hres = le16(file, 70);
  h.vres = le16(file, 72);
  std::memcpy(h.extra, file.data() + 74, sizeof h.extra);
  return h;
}

void readpcx(std::span<const uint8_t> file, Buffer& ptr) {
  if (file.size() < static_cast<size_t>(PCX_MIN_FILE)) return;
  const PCX pcx = pcx_header(file);
  // pcxsize: the run-length data plus the marker and 27 palette bytes.
  const std::span<const uint8_t> pcxbuf = file.subspan(PCX_HEADER, file.size() - PCX_TAIL);
  const int px = pcx.x2 > MAX_PX - 1 ? MAX_PX : pcx.x2;
  const int py = pcx.y2 > MAX_PY - 1 ? MAX_PY : pcx.y2;

  uint8_t* const out = ptr.data();
  size_t pos = 0;
  int x = 0;
  int y = 0;
  // Data that ends early leaves the rows not reached as they were.
  while (y <= py && pos < pcxbuf.size()) {
    const uint8_t ch = pcxbuf[pos++];
    uint8_t* const at = out + static_cast<size_t>(y) * SCREEN_W + static_cast<size_t>(x);
    if ((ch & 0xC0) == 0xC0) {
      if (pos >= pcxbuf.size()) break;  // a run without its colour byte
      const int count = ch & 0x3F;
      // A run is never split at the row end: its tail spills into the start
      // of the next row, which that row's own data then overwrites.
      std::memset(at, pcxbuf[pos++], static_cast<size_t>(count));
      x += count;
    } else {
      *at = ch;
      ++x;
    }
    if (x > px) {
      ++y;
      x = 0;
    }
  }
}

void readpal(std::span<const uint8_t> file, uint8_t des[768]) {
  // The palette is the last 768 bytes of whatever file it is; the marker
  // byte before it is not examined.
  constexpr size_t PAL = 768;
  if (file.size() < PAL) return;
  const uint8_t* src = file.data() + (file.size() - PAL);
  for (size_t i = 0; i < PAL; ++i) des[i] = static_cast<uint8_t>(src[i] >> 2);
}

}  // namespace vs
