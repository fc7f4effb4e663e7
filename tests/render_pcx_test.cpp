// PCX decoding and palettes: runs, the picture limits taken from x2/y2,
// and files that are short, truncated or lie in their header.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures.h"
#include "render/pcx.h"

namespace vs {
namespace {

using Bytes = std::vector<uint8_t>;

// A PCX file: header with the given x2, y2, the encoded data, the 0x0C
// marker and a palette whose byte i is pal(i).
template <typename PalFn>
Bytes pcx_file(int x2, int y2, const Bytes& data, PalFn pal) {
  Bytes f(PCX_HEADER + data.size() + 1 + 768, 0);
  f[0] = 10;
  f[1] = 5;
  f[2] = 1;
  f[3] = 8;
  f[8] = static_cast<uint8_t>(x2 & 0xFF);
  f[9] = static_cast<uint8_t>(x2 >> 8);
  f[10] = static_cast<uint8_t>(y2 & 0xFF);
  f[11] = static_cast<uint8_t>(y2 >> 8);
  f[65] = 1;
  std::copy(data.begin(), data.end(), f.begin() + PCX_HEADER);
  const size_t marker = PCX_HEADER + data.size();
  f[marker] = 0x0C;
  for (int i = 0; i < 768; ++i) f[marker + 1 + static_cast<size_t>(i)] = static_cast<uint8_t>(pal(i));
  return f;
}

Bytes pcx_file(int x2, int y2, const Bytes& data) {
  return pcx_file(x2, y2, data, [](int) { return 0; });
}

// Encoded runs giving n pixels of colour c.
void append_run(Bytes& out, int n, uint8_t c) {
  while (n > 0) {
    const int k = n > 63 ? 63 : n;
    out.push_back(static_cast<uint8_t>(0xC0 | k));
    out.push_back(c);
    n -= k;
  }
}

uint8_t at(const Buffer& b, int x, int y) { return b[static_cast<size_t>(y * SCREEN_W + x)]; }

class RenderPcx : public ::testing::Test {
protected:
  void SetUp() override {
    init(temp);
    buf().fill(0xEE);
  }
  Buffer& buf() { return temp[0]; }
  // Rows from `from` on are still the fill value, and the next buffer is untouched.
  void expect_untouched_from_row(int from) {
    for (int off = from * SCREEN_W; off < BUF_SIZE; ++off)
      ASSERT_EQ(buf()[static_cast<size_t>(off)], 0xEE) << "at (" << off % SCREEN_W << ", " << off / SCREEN_W << ")";
    EXPECT_EQ(test::count_color(temp[1], 0), BUF_SIZE);
  }
  FrameBuffers temp;
};

TEST_F(RenderPcx, RunsAndLiterals) {
  struct Case {
    std::string name;
    Bytes data;
    Bytes pixels;
  };
  const std::vector<Case> cases = {
      {"C3 07: three of colour 7", {0xC3, 0x07}, {7, 7, 7}},
      {"FF 20: 63 of colour 32", {0xFF, 0x20}, Bytes(63, 32)},
      {"C0 55 stores nothing but takes both bytes", {0xC0, 0x55, 0x09}, {9}},
      {"BF: one literal of 191", {0xBF}, {191}},
      {"C1 C5: one pixel of 197", {0xC1, 0xC5}, {197}},
      {"mixed", {0x05, 0xC2, 0x0A, 0x00, 0x06}, {5, 10, 10, 0, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    buf().fill(0xEE);
    // One row of 640; the rest of it is filled with colour 254.
    Bytes data = c.data;
    append_run(data, SCREEN_W - static_cast<int>(c.pixels.size()), 254);
    readpcx(pcx_file(639, 0, data), buf());
    for (int x = 0; x < SCREEN_W; ++x) {
      const int want = x < static_cast<int>(c.pixels.size()) ? c.pixels[static_cast<size_t>(x)] : 254;
      ASSERT_EQ(at(buf(), x, 0), want) << "column " << x;
    }
    expect_untouched_from_row(1);
  }
}

TEST_F(RenderPcx, FullScreenPictureFillsExactlyTheVisibleRows) {
  Bytes data;
  for (int y = 0; y < SCREEN_H; ++y) {
    append_run(data, 320, static_cast<uint8_t>(y % 150 + 1));
    for (int x = 320; x < SCREEN_W; ++x) data.push_back(static_cast<uint8_t>(x % 0xC0));
  }
  readpcx(pcx_file(639, 479, data), buf());
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x)
      ASSERT_EQ(at(buf(), x, y), x < 320 ? y % 150 + 1 : x % 0xC0) << "at (" << x << ", " << y << ")";
  expect_untouched_from_row(SCREEN_H);
}

TEST_F(RenderPcx, TallPictureStopsAfterRow480) {
  // y2 = 511 decodes rows 0..480 (481 rows), then stops although data remains.
  Bytes data;
  for (int y = 0; y < 500; ++y) append_run(data, SCREEN_W, static_cast<uint8_t>(y % 200 + 1));
  readpcx(pcx_file(639, 511, data), buf());
  for (int y = 0; y <= 480; ++y) ASSERT_EQ(at(buf(), 639, y), y % 200 + 1) << "row " << y;
  expect_untouched_from_row(481);
}

TEST_F(RenderPcx, WidePictureIsDecodedInRowsOf641Pixels) {
  // x2 = 799 gives px = 640: pixel 641 of a row spills into column 0 of the
  // next row, which that row's own first pixel then overwrites.
  Bytes data;
  for (int y = 0; y < 3; ++y) append_run(data, 641, static_cast<uint8_t>(y + 1));
  readpcx(pcx_file(799, 2, data), buf());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < SCREEN_W; ++x) ASSERT_EQ(at(buf(), x, y), y + 1) << "at (" << x << ", " << y << ")";
  EXPECT_EQ(at(buf(), 0, 3), 3);  // the last row's spill
  EXPECT_EQ(at(buf(), 1, 3), 0xEE);
}

TEST_F(RenderPcx, RunIsNotSplitAtTheRowEnd) {
  // Rows of 10: a run that passes column 9 goes on on the same buffer row,
  // and the next picture row starts afterwards.
  const Bytes data = {0xC8, 0x05, 0xC5, 0x06, 0x07};
  readpcx(pcx_file(9, 1, data), buf());
  const Bytes row0 = {5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6};
  for (int x = 0; x < 13; ++x) EXPECT_EQ(at(buf(), x, 0), row0[static_cast<size_t>(x)]) << "column " << x;
  EXPECT_EQ(at(buf(), 13, 0), 0xEE);
  EXPECT_EQ(at(buf(), 0, 1), 7);
}

TEST_F(RenderPcx, TruncatedDataLeavesTheUnfinishedRows) {
  // 100 pixels of data. The decoder then reads on through the marker and the
  // first 27 palette bytes (all part of what the file gives it) and stops
  // there; palette byte 26 is a run byte without its colour, stored nowhere.
  const Bytes data(100, 7);
  const auto file = pcx_file(639, 479, data, [](int i) { return i == 26 ? 0xC5 : 40 + i; });
  // Bytes after the file: a decoder reading past its end would show them.
  Bytes padded = file;
  padded.insert(padded.end(), 64, 0x42);
  readpcx(std::span<const uint8_t>(padded.data(), file.size()), buf());
  for (int x = 0; x < 100; ++x) ASSERT_EQ(at(buf(), x, 0), 7);
  EXPECT_EQ(at(buf(), 100, 0), 0x0C);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(at(buf(), 101 + i, 0), 40 + i);
  for (int x = 127; x < SCREEN_W; ++x) ASSERT_EQ(at(buf(), x, 0), 0xEE) << "column " << x;
  EXPECT_EQ(test::count_color(buf(), 0x42), 0);
  expect_untouched_from_row(1);
}

TEST_F(RenderPcx, ShortFilesChangeNothing) {
  for (size_t n : {size_t{0}, size_t{1}, size_t{128}, size_t{896}}) {
    const Bytes file(n, 0xC7);
    readpcx(file, buf());
    uint8_t pal[768];
    std::fill(std::begin(pal), std::end(pal), uint8_t{9});
    if (n < 768) {
      readpal(file, pal);
      EXPECT_EQ(std::count(std::begin(pal), std::end(pal), 9), 768) << n << " bytes";
    }
    expect_untouched_from_row(0);
  }
  // Exactly 897 bytes: no run data, only marker and palette bytes to decode.
  readpcx(pcx_file(639, 479, {}, [](int i) { return i + 1; }), buf());
  EXPECT_EQ(at(buf(), 0, 0), 0x0C);
  EXPECT_EQ(at(buf(), 27, 0), 27);
  expect_untouched_from_row(1);
}

TEST_F(RenderPcx, HostileHeadersStayInsideTheBuffer) {
  struct Case {
    std::string name;
    int x2, y2;
    Bytes data;
  };
  Bytes longest_runs;  // 63-pixel runs only: the furthest any step can reach
  for (int i = 0; i < 20000; ++i) longest_runs.insert(longest_runs.end(), {0xFF, 0x11});
  Bytes literals(400000, 0x22);
  const std::vector<Case> cases = {
      {"largest window, long runs", 65535, 65535, longest_runs},
      {"largest window, literals", 65535, 65535, literals},
      {"one-column rows", 0, 65535, longest_runs},
      {"x2 = 640", 640, 479, longest_runs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    buf().fill(0xEE);
    readpcx(pcx_file(c.x2, c.y2, c.data), buf());
    // Row 480 is the last decoded, whatever the header says; its last run
    // may spill at most 63 pixels into row 481.
    for (int off = 481 * SCREEN_W + 63; off < BUF_SIZE; ++off) ASSERT_EQ(buf()[static_cast<size_t>(off)], 0xEE);
    EXPECT_EQ(test::count_color(temp[1], 0), BUF_SIZE);
  }
}

TEST(RenderPalette, ShiftsToSixBitsFromTheLastBytes) {
  Bytes file = pcx_file(639, 479, Bytes(50, 1), [](int i) { return (i * 7) & 0xFF; });
  file[file.size() - 768 + 0] = 255;
  file[file.size() - 768 + 1] = 252;
  file[file.size() - 768 + 2] = 4;
  file[file.size() - 768 + 3] = 3;
  uint8_t pal[768];
  readpal(file, pal);
  EXPECT_EQ(pal[0], 63);
  EXPECT_EQ(pal[1], 63);
  EXPECT_EQ(pal[2], 1);
  EXPECT_EQ(pal[3], 0);
  for (int i = 4; i < 768; ++i) ASSERT_EQ(pal[i], ((i * 7) & 0xFF) >> 2) << "byte " << i;

  // Any file serves: its last 768 bytes, whatever comes before.
  Bytes other(1000);
  for (size_t i = 0; i < other.size(); ++i) other[i] = static_cast<uint8_t>(i);
  readpal(other, pal);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(pal[i], static_cast<uint8_t>(232 + i) >> 2) << "byte " << i;
}

TEST(RenderPcxHeader, ReadsLittleEndianFields) {
  const Bytes file = pcx_file(0x1234, 0x0201, {});
  const PCX h = pcx_header(file);
  EXPECT_EQ(h.maker, 10);
  EXPECT_EQ(h.bit, 8);
  EXPECT_EQ(h.x2, 0x1234);
  EXPECT_EQ(h.y2, 0x0201);
  EXPECT_EQ(h.plane, 1);
}

}  // namespace
}  // namespace vs
