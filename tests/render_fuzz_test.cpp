// Random bytes through the PCX decoder, the record checks, the blitters and
// the text drawers: bounded loops with fixed seeds. Every input sits in a
// vector of its exact size and every target is a buffer of its own, so a
// build with -DVSHOOT_SANITIZE=ON catches any read or write outside them;
// without it the loops still check that nothing lands where it may not.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "fixtures.h"
#include "render/pcx.h"
#include "render/sprites.h"
#include "render/text.h"
#include "resources/resources.h"

namespace vs {
namespace {

using Bytes = std::vector<uint8_t>;

class Fuzz {
public:
  explicit Fuzz(uint32_t seed) : rng_(seed) {}
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return between(0, 99) < percent; }
  uint8_t byte() { return static_cast<uint8_t>(between(0, 255)); }
  Bytes bytes(size_t n) {
    Bytes b(n);
    for (auto& v : b) v = byte();
    return b;
  }
  // Mostly near the screen, now and then anywhere an int reaches.
  int coord(int lo, int hi) {
    if (chance(3))
      return chance(50) ? std::numeric_limits<int>::min() + between(0, 100)
                        : std::numeric_limits<int>::max() - between(0, 100);
    return between(lo, hi);
  }
  float rate() {
    static constexpr float usual[] = {0.3f, 0.7f, 1.0f, 2.0f};
    if (chance(40)) return usual[between(0, 3)];
    if (chance(70)) return std::uniform_real_distribution<float>(0.01f, 8.0f)(rng_);
    return std::pow(10.0f, std::uniform_real_distribution<float>(-8.0f, 8.0f)(rng_));
  }
  uint16_t limit() {
    static constexpr uint16_t edges[] = {0, 1, 9, 479, 480, 481, 511, 639, 640, 641, 799, 65535};
    return chance(70) ? edges[between(0, 11)] : static_cast<uint16_t>(between(0, 65535));
  }

private:
  std::mt19937 rng_;
};

std::unique_ptr<Buffer> lone_buffer(uint8_t fill) {
  auto b = std::make_unique<Buffer>();
  b->fill(fill);
  return b;
}

// Rows 480..511 are never drawn by a blitter or a glyph drawer.
bool margin_is(const Buffer& b, uint8_t v) {
  return std::all_of(b.begin() + SCREEN_BYTES, b.end(), [v](uint8_t x) { return x == v; });
}

TEST(RenderFuzz, PcxDecoderStaysInsideFileAndBuffer) {
  Fuzz f(1);
  auto buf = lone_buffer(0xEE);
  // A run starts at column 640 of row 480 at the latest and is 63 long.
  const size_t reach = static_cast<size_t>(480 * SCREEN_W + 640 + 63);
  for (int it = 0; it < 1500; ++it) {
    size_t n = static_cast<size_t>(f.between(0, 2000));
    if (f.chance(30)) n = static_cast<size_t>(f.between(897, 20000));
    if (f.chance(2)) n = static_cast<size_t>(f.between(300000, 700000));
    Bytes file = f.bytes(n);
    if (f.chance(60))  // mostly run bytes, to reach the far columns quickly
      for (size_t i = 128; i < n; i += 2) file[i] |= 0xC0;
    if (n >= 12) {
      const uint16_t x2 = f.limit(), y2 = f.limit();
      file[8] = static_cast<uint8_t>(x2);
      file[9] = static_cast<uint8_t>(x2 >> 8);
      file[10] = static_cast<uint8_t>(y2);
      file[11] = static_cast<uint8_t>(y2 >> 8);
    }
    readpcx(file, *buf);
    uint8_t pal[768];
    readpal(file, pal);
    ASSERT_TRUE(std::all_of(buf->begin() + static_cast<long>(reach), buf->end(), [](uint8_t v) { return v == 0xEE; }))
        << "iteration " << it << ", " << n << " bytes";
  }
}

// A record of w x h random pixels, a third of them transparent.
Bytes random_record(Fuzz& f, int w, int h) {
  Bytes r = test::solid_sprite(w, h, 0);
  for (size_t i = 4; i < r.size(); ++i) r[i] = f.chance(33) ? 0 : f.byte();
  return r;
}

void random_record_size(Fuzz& f, int& w, int& h) {
  w = f.between(0, 40);
  h = f.between(0, 40);
  if (f.chance(5)) w = f.between(600, 900);
  if (f.chance(5)) h = f.between(400, 700);
}

TEST(RenderFuzz, BlittersStayInsideRecordAndScreen) {
  Fuzz f(2);
  auto buf = lone_buffer(0);
  for (int it = 0; it < 6000; ++it) {
    int w = 0, h = 0;
    random_record_size(f, w, h);
    const Bytes rec = random_record(f, w, h);
    const int x = f.coord(-1500, 2200), y = f.coord(-1200, 1700);
    switch (it % 3) {
      case 0: putico2(x, y, rec.data(), *buf); break;
      case 1: putgrm(x, y, rec.data(), *buf); break;
      default: putico(x, y, f.rate(), rec.data(), *buf); break;
    }
    ASSERT_TRUE(margin_is(*buf, 0)) << "iteration " << it << ": " << w << "x" << h << " at " << x << ", " << y;
  }
}

TEST(RenderFuzz, PuticoAtRateOneIsPutico2Anywhere) {
  Fuzz f(3);
  auto a = lone_buffer(0), b = lone_buffer(0);
  for (int it = 0; it < 300; ++it) {
    int w = 0, h = 0;
    random_record_size(f, w, h);
    const Bytes rec = random_record(f, w, h);
    const int x = f.between(-1500, 2200), y = f.between(-1200, 1700);
    a->fill(0);
    b->fill(0);
    putico2(x, y, rec.data(), *a);
    putico(x, y, 1.0f, rec.data(), *b);
    ASSERT_TRUE(*a == *b) << "iteration " << it << ": " << w << "x" << h << " at " << x << ", " << y;
  }
}

// The vector blitters against the scalar reference, over a destination
// that already holds a picture: random sprites (transparent runs, every
// width around the vector lengths), clipped on every side, at random scales.
TEST(RenderFuzz, VectorBlittersMatchTheScalarReference) {
  Fuzz f(5);
  auto a = lone_buffer(0), b = lone_buffer(0);
  const Bytes picture = f.bytes(BUF_SIZE);
  for (int it = 0; it < 3000; ++it) {
    int w = f.chance(50) ? f.between(1, 70) : 0, h = f.between(1, 40);
    if (w == 0) random_record_size(f, w, h);
    Bytes rec = random_record(f, w, h);
    const int clear = f.between(0, 100);  // share of transparent pixels
    for (size_t i = 4; i < rec.size(); ++i)
      if (f.between(0, 99) < clear) rec[i] = 0;
    const int x = f.coord(-100, 740), y = f.coord(-100, 580);
    const float rate = f.rate();
    std::copy(picture.begin(), picture.end(), a->begin());
    std::copy(picture.begin(), picture.end(), b->begin());
    switch (it % 3) {
      case 0: putico2(x, y, rec.data(), *a), putico2_scalar(x, y, rec.data(), *b); break;
      case 1: putgrm(x, y, rec.data(), *a), putgrm_scalar(x, y, rec.data(), *b); break;
      default: putico(x, y, rate, rec.data(), *a), putico_scalar(x, y, rate, rec.data(), *b); break;
    }
    ASSERT_TRUE(*a == *b) << "iteration " << it << ": " << w << "x" << h << " at " << x << ", " << y << " rate "
                          << rate;
  }
}

TEST(RenderFuzz, RecordsThatPassTheChecksAreSafeToDraw) {
  Fuzz f(4);
  auto buf = lone_buffer(0);
  // Boss files: random lengths, headers that mostly agree with them.
  for (int it = 0; it < 600; ++it) {
    Bytes file = f.bytes(static_cast<size_t>(f.between(0, 3000)));
    if (file.size() >= 4 && f.chance(60)) {
      const int n = static_cast<int>(file.size()) - 4;
      int w = 1;
      for (int d = f.between(1, 60); d >= 1; --d)
        if (n % d == 0) {
          w = d;
          break;
        }
      const int h = n / w;
      file[0] = static_cast<uint8_t>(w);
      file[1] = static_cast<uint8_t>(w >> 8);
      file[2] = static_cast<uint8_t>(h);
      file[3] = static_cast<uint8_t>(h >> 8);
    }
    if (check_sprite_file("eboss1.mid", file)) continue;
    putico2(f.coord(-300, 900), f.coord(-300, 800), file.data(), *buf);
    putgrm(f.coord(-300, 900), f.coord(-300, 800), file.data(), *buf);
    putico(f.coord(-300, 900), f.coord(-300, 800), f.rate(), file.data(), *buf);
  }
  // A front-end sheet whose headers are shuffled among shapes of the same
  // area passes; one changed header of another area does not.
  Bytes sheet;
  for (int size : gfntsize) {
    const int n = size - 4;
    int w = 1;
    for (int d = f.between(1, 90); d >= 1; --d)
      if (n % d == 0) {
        w = d;
        break;
      }
    const Bytes rec = random_record(f, w, n / w);
    sheet.insert(sheet.end(), rec.begin(), rec.end());
  }
  ASSERT_FALSE(check_sheet("gfnt.fnt", sheet, gfntsize));
  size_t off = 0;
  for (int size : gfntsize) {
    const uint8_t* r = sheet.data() + off;
    for (int k = 0; k < 20; ++k) {
      putico2(f.coord(-200, 850), f.coord(-200, 700), r, *buf);
      putgrm(f.coord(-200, 850), f.coord(-200, 700), r, *buf);
      putico(f.coord(-200, 850), f.coord(-200, 700), f.rate(), r, *buf);
    }
    off += static_cast<size_t>(size);
  }
  EXPECT_TRUE(margin_is(*buf, 0));
}

TEST(RenderFuzz, TextStaysInsideStringFontAndScreen) {
  Fuzz f(5);
  auto buf = lone_buffer(0);
  const Bytes fnt = f.bytes(HANGUL_FNT_SIZE);
  Font font;
  read_font(fnt.data(), font);
  for (int it = 0; it < 3000; ++it) {
    // A zero-terminated string in a vector of its exact length: the last
    // byte before the terminator is often a lone lead byte.
    Bytes s = f.bytes(static_cast<size_t>(f.between(0, 30)));
    for (auto& c : s)
      if (c == 0) c = 0x88;
    s.push_back(0);
    const int x = f.between(-700, 1300), y = f.between(-100, 600);
    houttextxy(font, x, y, s.data(), f.between(0, 1000), *buf, f.between(0, 2));
    blitstr(font, x, y, s.data(), 3, *buf);
    ASSERT_TRUE(margin_is(*buf, 0)) << "iteration " << it;
  }
}

// A buffer with guard bands on both sides, in one allocation, so a store a
// little before or past the buffer lands in a band and shows.
struct GuardedBuffer {
  static constexpr uint8_t GUARD = 0xA5;
  std::array<uint8_t, 64 * 1024> before;
  Buffer buf;
  std::array<uint8_t, 64 * 1024> after;
  GuardedBuffer() {
    before.fill(GUARD);
    after.fill(GUARD);
    buf.fill(0);
  }
  bool guards_intact() const {
    const auto ok = [](uint8_t v) { return v == GUARD; };
    return std::all_of(before.begin(), before.end(), ok) && std::all_of(after.begin(), after.end(), ok);
  }
};

TEST(RenderFuzz, PrimitivesNeverStoreOutsideTheBuffer) {
  // Lines and boxes may reach the margin rows; only the buffer's end binds.
  Fuzz f(6);
  auto g = std::make_unique<GuardedBuffer>();
  Buffer& buf = g->buf;
  for (int it = 0; it < 3000; ++it) {
    const int a = f.between(-3000, 3600), b = f.between(-3000, 3600);
    const int c = f.between(-3000, 3600), d = f.between(-3000, 3600);
    switch (it % 6) {
      case 0: hline(a, c, b, 1, buf); break;
      case 1: vline(a, b, d, 2, buf); break;
      case 2: nemofill(a % 700, b % 600, c % 700, d % 600, 3, buf); break;
      case 3: tnemo(a, b, c, d, f.between(-2, 6), 4, buf); break;
      case 4: dan(a % 700, b % 600, c % 300, d % 300, 5, it & 1, buf); break;
      default: sun(a % 900, b % 700, c % 900, d % 700, 6, buf); break;
    }
    ASSERT_TRUE(g->guards_intact()) << "iteration " << it << " stored outside the buffer";
  }
  // The loop drew: every primitive's colour is somewhere in the buffer.
  for (uint8_t color = 1; color <= 6; ++color)
    EXPECT_NE(std::find(buf.begin(), buf.end(), color), buf.end()) << "colour " << int(color);
}

}  // namespace
}  // namespace vs
