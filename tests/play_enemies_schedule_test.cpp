// The whole enemy schedule, slot by slot, against a second construction of
// it: the stage laid out as one long strip of wave rows (the opening, the
// cycle entered at its row 19, whole cycles after that, the empty tail)
// with the carriers and extra side-entry enemies written over it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "game/enemies.h"

namespace vs {
namespace {

// The wave rows as the level designer wrote them down; "." is an empty slot.
const std::map<std::string, std::string> waves = {
    {"W1", ".  .  2  3  4  5  6  7  8  .  .  .  8  7  6  5  4  3  2  ."},
    {"W2", ". 31  . 30  . 32  . 35  . 34  . 33  . 37  . 36  . 39  .  ."},
    {"W3", "2  1  3  2  1  .  .  8  7  9  8  7  .  5  4  6  5  4  .  ."},
    {"W4", "8  7  9  8  7  .  5  4  6  5  4  .  .  2  1  3  2  1  .  ."},
    {"W5", "10 11 12  .  .  .  2  1  3  2  1  .  .  5  4  6  5  4  .  ."},
    {"W6", ".  . 13 14 15  .  .  .  8  7  9  8  7  .  .  5  6  4  5  6"},
    {"W7", ". 33  . 37  . 36  . 39  .  .  . 31  . 30  . 32  . 35  . 34"},
    {"W8", ". 36  . 39  .  .  . 31  . 30  . 32  . 35  . 34  . 36  . 39"},
    {"W9", "17 20 23 19 18 16 24 22 21 17 19 21 18 16 24 20 22 17 19 23"},
    {"W10", ". 27 29 25 26 28  .  p  .  q  5  4  6  5  4  .  .  8  7  9"},
    {"W11", ". 27 29 25 26 28  .  p  .  q  5  6  4  5  6  .  .  2  3  1"},
};

// The thirty rows of the cycle; W10/W11 carry their p and q after colons.
const char* const cycle_rows =
    "W1 W2 W1 W3 W4 W5 W6 W7 W8 W9 "
    "W10:40:. W9 W11:41:. W3 W4 W9 W10:40:41 W9 W11:41:40 W1 "
    "W3 W4 W5 W6 W9 W9 W10:39:. W9 W11:42:. W9";

// Slots 0..19 before the cycle begins.
const char* const opening = ". . . 1 39 . . 51 40 . 51 . 42 52 . . 43 3 . .";

struct Extra {
  int kind;
  std::vector<int> slots;
};

const Extra extras[] = {
    {50, {21, 100, 281, 448, 480, 495, 706, 872, 901, 1551, 1830, 2560, 2569, 2780, 2790, 3000, 3019}},
    {51, {107, 289, 1088, 2008}},
    {52, {29, 240, 250, 1292, 2112}},
    {39, {629}},
    {40, {3020, 3260}},
    {41, {3380}},
    {42, {639}},
    {43, {3030}},
    {44, {3390}},
};

int token_kind(const std::string& t, const std::string& p, const std::string& q) {
  const std::string& v = t == "p" ? p : t == "q" ? q : t;
  return v == "." ? 0 : std::stoi(v);
}

std::vector<int> tokens_of(const std::string& row, const std::string& p = ".", const std::string& q = ".") {
  std::istringstream in(row);
  std::vector<int> out;
  for (std::string t; in >> t;) out.push_back(token_kind(t, p, q));
  return out;
}

// The 30 rows of the cycle, 20 kinds each.
std::vector<std::vector<int>> cycle() {
  std::vector<std::vector<int>> rows;
  std::istringstream in(cycle_rows);
  for (std::string name; in >> name;) {
    std::string p = ".", q = ".";
    const size_t c1 = name.find(':');
    if (c1 != std::string::npos) {
      const size_t c2 = name.find(':', c1 + 1);
      p = name.substr(c1 + 1, c2 - c1 - 1);
      q = name.substr(c2 + 1);
      name = name.substr(0, c1);
    }
    rows.push_back(tokens_of(waves.at(name), p, q));
  }
  return rows;
}

std::vector<int> expected_schedule() {
  const auto rows = cycle();
  std::vector<int> strip = tokens_of(opening);
  // The cycle comes in at its row 19 and then repeats whole.
  for (int r = 19; strip.size() < 3600; r = (r + 1) % 30)
    for (int k : rows[static_cast<size_t>(r)])
      if (strip.size() < 3600) strip.push_back(k);
  strip.resize(3840, 0);
  for (const Extra& e : extras)
    for (int s : e.slots) strip[static_cast<size_t>(s)] = e.kind;
  return strip;
}

// The kind that slot `slot` spawns into an empty table (0: none).
int slot_kind(Game& g, int slot) {
  g.play.EN.clear();
  g.play.tspoint = 500;
  g.play.oldtime = -1;
  makeenemy(g.play, 500 + slot);
  return g.play.EN.count ? g.play.EN[0].kind : 0;
}

TEST(PlayEnemySchedule, TheSecondConstructionIsWellFormed) {
  const auto rows = cycle();
  ASSERT_EQ(rows.size(), 30u);
  for (const auto& r : rows) ASSERT_EQ(r.size(), 20u);
  ASSERT_EQ(tokens_of(opening).size(), 20u);
  ASSERT_EQ(expected_schedule().size(), 3840u);
}

TEST(PlayEnemySchedule, EverySlotMatches) {
  auto g = test::make_game();
  const auto want = expected_schedule();
  int mismatches = 0;
  for (int s = 0; s < 3840; ++s) {
    const int got = slot_kind(*g, s);
    if (got != want[static_cast<size_t>(s)] && ++mismatches <= 20)
      ADD_FAILURE() << "slot " << s << ": spawns " << got << ", the stage has " << want[static_cast<size_t>(s)];
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(PlayEnemySchedule, EveryExtraSlotSpawnsItsKind) {
  auto g = test::make_game();
  for (const Extra& e : extras)
    for (int s : e.slots) EXPECT_EQ(slot_kind(*g, s), e.kind) << "slot " << s;
}

// Each restart of the cycle (slots 240, 840, ... 3240) plays the same 600
// slots, apart from the written-over ones; the last run stops at 359.
TEST(PlayEnemySchedule, CycleRepeatsFromSlot240) {
  auto g = test::make_game();
  std::vector<bool> extra(3840, false);
  for (const Extra& e : extras)
    for (int s : e.slots) extra[static_cast<size_t>(s)] = true;
  for (int s = 840; s < 3600; ++s) {
    const int a = s - 600;
    if (extra[static_cast<size_t>(s)] || extra[static_cast<size_t>(a)]) continue;
    EXPECT_EQ(slot_kind(*g, s), slot_kind(*g, a)) << "slot " << s << " against " << a;
  }
  for (int s = 3600; s < 3840; ++s) EXPECT_EQ(slot_kind(*g, s), 0) << "tail slot " << s;
}

}  // namespace
}  // namespace vs
