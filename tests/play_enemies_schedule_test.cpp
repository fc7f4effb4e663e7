// The enemy schedule and the kinds' start data as they spawn, pinned. The
// regression replays pin the slots that a 60 Hz stage plays (0..128, the
// first 64 s) frame by frame; ordinary play never reaches the rest (the
// turrets, the three-piece enemies, most carriers), so here every one of
// the 3840 slots spawns into an empty table and the records it gives are
// hashed, 240 slots (two minutes of map time) to a value. A change of the
// schedule or of a kind's start data, on purpose or not, changes the value
// of the block it falls in; the failure names the block and its new value.
// The spot values with their reasons are in play_enemies_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fixtures.h"
#include "game/enemies.h"

namespace vs {
namespace {

constexpr int SLOTS = 3840;
constexpr int BLOCK = 240;

// The spawned record of each slot (all zero for an empty slot), hashed
// field by field.
uint64_t block_hash(Game& g, int first) {
  uint64_t h = FNV_OFFSET;
  for (int slot = first; slot < first + BLOCK; ++slot) {
    g.play.EN.clear();
    g.play.tspoint = 500;
    g.play.oldtime = -1;
    makeenemy(g.play, 500 + slot);
    const ENEMY e = g.play.EN.count ? g.play.EN[0] : ENEMY{};
    const int fields[] = {e.x,         e.y,        e.kind,     e.life,   e.bkind, e.bst,   e.mcnt,
                          e.maxeblcnt, e.cmeblcnt, e.snapshot, e.ptstep, e.extra, e.ssflag};
    h = test::hash_ints(fields, h);
  }
  return h;
}

std::string hex(uint64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "0x%016llxull", static_cast<unsigned long long>(v));
  return b;
}

TEST(PlayEnemySchedule, EverySlotSpawnsWhatTheStageHolds) {
  // Slots 0..239, 240..479, ...: the opening and the cycle's first run,
  // then the cycle's rows (it restarts at 240 + 600 k) with the carriers
  // and side entries written over them; the last block is the empty tail
  // from slot 3600 on.
  const uint64_t pinned[SLOTS / BLOCK] = {
      0xd65799f424294183ull, 0x41982d691afe1619ull, 0xbcb7206d17356f77ull, 0xae6b0d15021d0032ull,
      0xd37d934500bf08b9ull, 0x5e7cc977514881e9ull, 0x8c85b5aee3b51957ull, 0xadf77c63e76f27e7ull,
      0x33bc7fffe14abffdull, 0x29fcc18d42ed4bc2ull, 0x4cd5b3599a7f277aull, 0x8c65cfb77707abeeull,
      0x71510dd8cd70fa1full, 0x6ccd8e36b4619359ull, 0xecfc1064f181b566ull, 0xb8f03abbbb2d9225ull,
  };
  auto g = test::make_game();
  for (int b = 0; b < SLOTS / BLOCK; ++b) {
    const uint64_t got = block_hash(*g, b * BLOCK);
    EXPECT_EQ(hex(got), hex(pinned[b])) << "slots " << b * BLOCK << ".." << b * BLOCK + BLOCK - 1
                                        << " spawn other enemies than before";
  }
}

}  // namespace
}  // namespace vs
