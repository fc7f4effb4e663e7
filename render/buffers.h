// Frame buffers and the lowest drawing layer: one pixel store and the lines,
// rectangles and panels built on it. Everything drawn in the game goes
// through pp(), which is also the one place that keeps every store inside
// the 327680 bytes of a buffer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace vs {

constexpr int SCREEN_W = 640;                      // visible columns 0..639
constexpr int SCREEN_H = 480;                      // visible rows 0..479
constexpr int BUF_ROWS = 512;                      // 32 hidden margin rows below the picture
constexpr int BUF_SIZE = SCREEN_W * BUF_ROWS;      // 327680: five 64 KiB banks
constexpr int SCREEN_BYTES = SCREEN_W * SCREEN_H;  // 307200

using Buffer = std::array<uint8_t, BUF_SIZE>;

// The ten buffers temp[0]..temp[9]: 0 back buffer, 1 map picture, 7 game-over
// picture, 8 menu background, 9 logo picture; 2..6 allocated but unused.
struct FrameBuffers {
  std::unique_ptr<std::array<Buffer, 10>> store;
  Buffer& operator[](int i) { return (*store)[i]; }
  const Buffer& operator[](int i) const { return (*store)[i]; }
  bool allocated() const { return store != nullptr; }
};

void init(FrameBuffers& temp);      // allocate all ten, zero-filled
void initfree(FrameBuffers& temp);  // release them

// Store one pixel. No clipping against the screen (an x past 639 lands on the
// next row, as on the original), but a store outside the buffer is dropped.
inline void pp(int x, int y, int color, Buffer& ptr) {
  const long off = static_cast<long>(y) * SCREEN_W + x;
  if (off >= 0 && off < BUF_SIZE) ptr[static_cast<size_t>(off)] = static_cast<uint8_t>(color);
}

void hline(int sx, int ex, int sy, int color, Buffer& ptr);
void vline(int sx, int sy, int ey, int color, Buffer& ptr);
void sun(int sx, int sy, int ex, int ey, int color, Buffer& ptr);
void nemo(int sx, int sy, int ex, int ey, int color, Buffer& ptr);
void tnemo(int sx, int sy, int ex, int ey, int t, int color, Buffer& ptr);
void nemofill(int sx, int sy, int ex, int ey, int color, Buffer& ptr);
void dan(int sx, int sy, int wide, int high, int color, int op, Buffer& ptr);
void tri(int x1, int y1, int x2, int y2, int x3, int y3, int color, Buffer& ptr);
void or_img(const uint8_t* src, uint8_t* dest, int size);
void iswap(int* a, int* b);
void fswap(float* a, float* b);

}  // namespace vs
