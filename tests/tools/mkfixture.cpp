// mkfixture DIR: a minimal, valid set of the eighteen data files for tests
// that need a data directory but not the art: solid-colour sprites of the
// right sizes, plain pictures, a boxy Hangul font, short beeps, a one-pattern
// module. Deterministic.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/sizetables.h"

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void put32(Bytes& b, uint32_t v) {
  put16(b, static_cast<int>(v & 0xffff));
  put16(b, static_cast<int>(v >> 16));
}
void put16be(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
  b.push_back(static_cast<uint8_t>(v & 0xff));
}

bool write(const std::string& dir, const char* name, const Bytes& b) {
  const std::string p = dir + "/" + name;
  std::FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "mkfixture: cannot create %s\n", p.c_str());
    return false;
  }
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

// A sprite record of n pixels in a near-square shape: a frame of `color`
// around a transparent middle, so that centre and clipping show.
Bytes record(int size, uint8_t color) {
  const int n = size - 4;
  int h = 1;
  for (int d = 1; d * d <= n; ++d)
    if (n % d == 0) h = d;
  const int w = n / h;
  Bytes b;
  put16(b, w);
  put16(b, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.push_back((x == 0 || y == 0 || x == w - 1 || y == h - 1) ? color : 0);
  return b;
}

template <size_t N>
Bytes sheet(const std::array<int, N>& sizes, int base) {
  Bytes b;
  for (size_t i = 0; i < N; ++i) {
    const Bytes r = record(sizes[i], static_cast<uint8_t>(base + i % 100));
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

// 640x480, horizontal bands of colour `base + y / 16`, and a palette that
// maps index i to a grey ramp tinted by `tint`.
Bytes pcx(int base, int tint) {
  Bytes b;
  b.push_back(10);  // maker
  b.push_back(5);   // version
  b.push_back(1);   // run-length
  b.push_back(8);   // bits per pixel
  put16(b, 0);
  put16(b, 0);
  put16(b, 639);
  put16(b, 479);
  put16(b, 72);
  put16(b, 72);
  b.insert(b.end(), 48, 0);
  b.push_back(0);
  b.push_back(1);  // planes
  put16(b, 640);   // bytes per line
  put16(b, 1);
  put16(b, 640);
  put16(b, 480);
  b.insert(b.end(), 54, 0);
  for (int y = 0; y < 480; ++y) {
    const uint8_t c = static_cast<uint8_t>(base + y / 16);
    for (int left = 640; left > 0;) {
      const int run = left > 63 ? 63 : left;
      b.push_back(static_cast<uint8_t>(0xC0 | run));
      b.push_back(c);
      left -= run;
    }
  }
  b.push_back(12);  // palette marker
  for (int i = 0; i < 256; ++i) {
    b.push_back(static_cast<uint8_t>(i));
    b.push_back(static_cast<uint8_t>((i + tint) & 0xff));
    b.push_back(static_cast<uint8_t>(255 - i));
  }
  return b;
}

Bytes wav(int samples, double hz) {
  Bytes b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put32(b, static_cast<uint32_t>(36 + samples));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);      // PCM
  put16(b, 1);      // mono
  put32(b, 11000);  // rate
  put32(b, 11000);  // bytes per second
  put16(b, 1);      // block align
  put16(b, 8);      // bits
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, static_cast<uint32_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double env = std::sin(3.14159265358979 * i / samples);
    b.push_back(static_cast<uint8_t>(128 + std::lround(60 * env * std::sin(2 * 3.14159265358979 * hz * i / 11000))));
  }
  return b;
}

// One pattern, one square-wave sample, a note on each beat; the song ends.
Bytes mod() {
  Bytes b(20, 0);
  const char title[] = "vshoot fixture";
  for (size_t i = 0; i + 1 < sizeof title; ++i) b[i] = static_cast<uint8_t>(title[i]);
  const int sample_words = 16;
  for (int s = 0; s < 31; ++s) {
    b.insert(b.end(), 22, 0);
    put16be(b, s == 0 ? sample_words : 0);
    b.push_back(0);                         // finetune
    b.push_back(s == 0 ? 48 : 0);           // volume
    put16be(b, 0);                          // repeat offset
    put16be(b, s == 0 ? sample_words : 1);  // repeat length
  }
  b.push_back(1);    // song length
  b.push_back(127);  // restart byte
  b.insert(b.end(), 128, 0);
  b.insert(b.end(), {'M', '.', 'K', '.'});
  for (int row = 0; row < 64; ++row) {
    for (int ch = 0; ch < 4; ++ch) {
      const bool note = ch == 0 && row % 8 == 0;
      const int period = 428;  // C-2
      b.push_back(static_cast<uint8_t>(note ? (period >> 8) & 0x0f : 0));
      b.push_back(static_cast<uint8_t>(note ? period & 0xff : 0));
      b.push_back(static_cast<uint8_t>(note ? 0x10 : 0));  // sample 1
      b.push_back(0);
    }
  }
  for (int i = 0; i < sample_words * 2; ++i) b.push_back(static_cast<uint8_t>(i < sample_words ? 60 : 0xC4));
  return b;
}

// Every jamo piece a box in its own part of the cell, so composed syllables
// show where each piece went.
Bytes hangul_font() {
  Bytes b(11520, 0);
  for (size_t g = 0; g < 11520 / 32; ++g) {
    uint8_t* glyph = b.data() + g * 32;
    const int kind = g < 160 ? 0 : (g < 248 ? 1 : 2);  // initial, vowel, final
    const int r0 = kind == 2 ? 11 : 1, r1 = kind == 2 ? 14 : 9;
    for (int r = r0; r <= r1; ++r) {
      glyph[r * 2] = kind == 1 ? 0x00 : 0x7E;
      glyph[r * 2 + 1] = kind == 1 ? 0x3C : 0x00;
    }
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkfixture DIR\n");
    return 2;
  }
  const std::string d = argv[1];
  Bytes tiles(vs::TILE_BYTES);
  for (size_t i = 0; i < tiles.size(); ++i)
    tiles[i] = static_cast<uint8_t>((i / 1024) * 7 + ((i / 32) % 32 == 0 ? 1 : 0));
  bool ok = true;
  ok &= write(d, "gpics.pcx", pcx(0, 0));
  ok &= write(d, "go1.pcx", pcx(100, 90));
  ok &= write(d, "fly.pcx", pcx(40, 0));
  ok &= write(d, "bground.pcx", pcx(60, 0));
  ok &= write(d, "ggechar.chr", sheet(vs::gecharsize, 40));
  ok &= write(d, "gfnt.fnt", sheet(vs::gfntsize, 150));
  ok &= write(d, "eboss1.mid", record(4 + 60 * 110, 200));
  ok &= write(d, "eboss1.lef", record(4 + 190 * 50, 201));
  ok &= write(d, "eboss1.rgt", record(4 + 190 * 50, 202));
  ok &= write(d, "tile.map", tiles);
  ok &= write(d, "HANGUL.FNT", hangul_font());
  ok &= write(d, "test1.wav", wav(400, 440));
  ok &= write(d, "test3.wav", wav(400, 660));
  ok &= write(d, "test4.wav", wav(400, 880));
  ok &= write(d, "th2.wav", wav(1100, 300));
  ok &= write(d, "l1.wav", wav(800, 1200));
  ok &= write(d, "thunder.wav", wav(4000, 80));
  ok &= write(d, "deatmetl.mod", mod());
  return ok ? 0 : 1;
}
