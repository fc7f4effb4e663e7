// Small worlds for unit tests: a fresh Game with its frame buffers and a
// set of tiny synthetic sprites, so that any module can draw without the
// data pack.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/world.h"
#include "shell/screens.h"
#include "shell/trace.h"

namespace vs::test {

// FNV-1a 64 (the trace's hash) of ints as 32-bit little-endian values: a
// table pinned by its hash changes the value when any entry changes.
inline uint64_t hash_ints(std::span<const int> values, uint64_t h = FNV_OFFSET) {
  for (const int v : values) {
    const auto u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    h = fnv1a64(b, 4, h);
  }
  return h;
}

// A sprite record of w x h pixels, every pixel `color`.
inline std::vector<uint8_t> solid_sprite(int w, int h, uint8_t color) {
  std::vector<uint8_t> r(4 + static_cast<size_t>(w * h), color);
  r[0] = static_cast<uint8_t>(w & 0xff);
  r[1] = static_cast<uint8_t>(w >> 8);
  r[2] = static_cast<uint8_t>(h & 0xff);
  r[3] = static_cast<uint8_t>(h >> 8);
  return r;
}

// A Game with the ten buffers allocated and every sprite table entry a
// 4x4 record of a colour that tells the entries apart (grim[i] has colour
// 1 + i % 255, pics[i] colour 200 + i % 50, bos[i] 240 + i). Tiles are
// 32x32 of colour n % 256 for tile n.
inline std::unique_ptr<Game> make_game() {
  auto g = std::make_unique<Game>();
  init(g->gfx.temp);
  Resources& r = g->res;
  const auto fill = [](std::vector<uint8_t>& sheet, auto& table, int n, auto color_of) {
    sheet.clear();
    std::vector<size_t> offsets;
    for (int i = 0; i < n; ++i) {
      offsets.push_back(sheet.size());
      const auto rec = solid_sprite(4, 4, static_cast<uint8_t>(color_of(i)));
      sheet.insert(sheet.end(), rec.begin(), rec.end());
    }
    for (int i = 0; i < n; ++i) table[static_cast<size_t>(i)] = sheet.data() + offsets[static_cast<size_t>(i)];
  };
  fill(r.ggechar, r.grim, GRIM_COUNT, [](int i) { return 1 + i % 255; });
  fill(r.gfnt, r.pics, PICS_COUNT, [](int i) { return 200 + i % 50; });
  for (int i = 0; i < 3; ++i) {
    r.bosdata[static_cast<size_t>(i)] = solid_sprite(4, 4, static_cast<uint8_t>(240 + i));
    r.bos[static_cast<size_t>(i)] = r.bosdata[static_cast<size_t>(i)].data();
  }
  r.tile.assign(TILE_BYTES, 0);
  for (int n = 0; n < 320; ++n)
    for (int k = 0; k < 1024; ++k) r.tile[static_cast<size_t>(n * 1024 + k)] = static_cast<uint8_t>(n % 256);
  return g;
}

// A fresh world with the shell's own state beside it, for the screens and
// the frame loop.
struct Screens {
  std::unique_ptr<Game> g = make_game();
  Flow flow;
  FrontEnd front;
};

// Gameplay records placed on a chosen spot, the rest zero.
inline ENEMY enemy_at(int kind, int x, int y, int life = 0) {
  ENEMY e{};
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.life = life;
  return e;
}

inline MYBL shot_at(int x, int y, int bst = 5) { return MYBL{x, y, 1, bst, 0, -40}; }

inline EBILLET bullet_at(int kind, int x, int y) { return EBILLET{x, y, 0, 0, kind, 0, 0}; }

inline EBILLET item_at(int kind, int x, int y) { return EBILLET{x, y, kind, kind, kind, 0, 0}; }

// Every value on the new-game list, as the menu's Enter on its first line
// leaves them.
inline void expect_new_game_reset(const Play& p) {
  EXPECT_EQ(p.playerstartflag, 1);
  EXPECT_EQ(p.ms.x, 320);
  EXPECT_EQ(p.ms.y, 400);
  EXPECT_EQ(p.mapflag, 0);
  EXPECT_EQ(p.EN.count, 0);
  EXPECT_EQ(p.BL.count, 0);
  EXPECT_EQ(p.EBL.count, 0);
  EXPECT_EQ(p.CL.count, 0);
  EXPECT_EQ(p.SCL.count, 0);
  EXPECT_EQ(p.fadeccnt, 0);
  EXPECT_EQ(p.score, 0u);
  EXPECT_EQ(p.misnum, 0);
  EXPECT_EQ(p.myshipnum, 3);
  EXPECT_EQ(p.numspwp, 3);
  EXPECT_EQ(p.crtblpower, 1);
  EXPECT_EQ(p.sbnum, 0);
  EXPECT_EQ(p.ITM.count, 0);
  EXPECT_EQ(p.bo[0].life, 6000);
}

// Count the pixels of colour c in rows 0..511 of a buffer.
inline int count_color(const Buffer& b, uint8_t c) {
  int n = 0;
  for (uint8_t v : b) n += (v == c);
  return n;
}

}  // namespace vs::test
