// Enemy waves: the half-second schedule `entable`, the per-kind start data
// and the movement patterns.
#include "game/enemies.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "game/world.h"

namespace vs {

namespace {

constexpr int SLOTS = 3840;  // half-second slots of map time
constexpr int CYCLE = 600;   // thirty rows of 20 slots
constexpr int KINDS = 54;

// ---------------------------------------------------------------------------
// The twenty-slot row patterns. A dot is an empty slot; p and q are the two
// kinds that the cycle row supplies to W10 and W11.
// clang-format off
constexpr std::string_view W1  = " .  .  2  3  4  5  6  7  8  .  .  .  8  7  6  5  4  3  2  . ";
constexpr std::string_view W2  = " . 31  . 30  . 32  . 35  . 34  . 33  . 37  . 36  . 39  .  . ";
constexpr std::string_view W3  = " 2  1  3  2  1  .  .  8  7  9  8  7  .  5  4  6  5  4  .  . ";
constexpr std::string_view W4  = " 8  7  9  8  7  .  5  4  6  5  4  .  .  2  1  3  2  1  .  . ";
constexpr std::string_view W5  = "10 11 12  .  .  .  2  1  3  2  1  .  .  5  4  6  5  4  .  . ";
constexpr std::string_view W6  = " .  . 13 14 15  .  .  .  8  7  9  8  7  .  .  5  6  4  5  6 ";
constexpr std::string_view W7  = " . 33  . 37  . 36  . 39  .  .  . 31  . 30  . 32  . 35  . 34 ";
constexpr std::string_view W8  = " . 36  . 39  .  .  . 31  . 30  . 32  . 35  . 34  . 36  . 39 ";
constexpr std::string_view W9  = "17 20 23 19 18 16 24 22 21 17 19 21 18 16 24 20 22 17 19 23 ";
constexpr std::string_view W10 = " . 27 29 25 26 28  .  p  .  q  5  4  6  5  4  .  .  8  7  9 ";
constexpr std::string_view W11 = " . 27 29 25 26 28  .  p  .  q  5  6  4  5  6  .  .  2  3  1 ";
// clang-format on

struct CycleRow {
  std::string_view pattern;
  int p = 0, q = 0;  // 0: the slot stays empty
};

// Cycle row r covers cycle positions 20 r .. 20 r + 19.
// clang-format off
constexpr CycleRow cycle_rows[30] = {
    // rows 0-9
    {W1}, {W2}, {W1}, {W3}, {W4}, {W5}, {W6}, {W7}, {W8}, {W9},
    // rows 10-19
    {W10, 40, 0}, {W9}, {W11, 41, 0}, {W3}, {W4}, {W9}, {W10, 40, 41}, {W9}, {W11, 41, 40}, {W1},
    // rows 20-29
    {W3}, {W4}, {W5}, {W6}, {W9}, {W9}, {W10, 39, 0}, {W9}, {W11, 42, 0}, {W9},
};
// clang-format on

struct SlotKind {
  int slot, kind;
};

// Slots 0-19: the opening, before the cycle takes over.
constexpr SlotKind opening[] = {
    {3, 1}, {4, 39}, {7, 51}, {8, 40}, {10, 51}, {12, 42}, {13, 52}, {16, 43}, {17, 3},
};

struct Override {
  int kind;
  std::array<int, 17> slots;  // 0 ends the list (slot 0 is never overridden)
};

// Written over the cycle last; mostly on slots the cycle leaves empty.
constexpr Override overrides[] = {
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

// The 20 kinds of one pattern row; the compiler rejects a row that is not
// exactly twenty entries of numbers, dots, p and q.
constexpr std::array<uint8_t, 20> parse_pattern(const CycleRow& row) {
  std::array<uint8_t, 20> out{};
  int n = 0;
  size_t i = 0;
  const std::string_view s = row.pattern;
  while (i < s.size()) {
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    if (n >= 20) throw "pattern longer than 20 slots";
    int v = 0;
    if (s[i] == '.') {
      ++i;
    } else if (s[i] == 'p' || s[i] == 'q') {
      v = s[i] == 'p' ? row.p : row.q;
      ++i;
    } else {
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
      if (v == 0) throw "bad entry in pattern";
    }
    out[static_cast<size_t>(n++)] = static_cast<uint8_t>(v);
  }
  if (n != 20) throw "pattern shorter than 20 slots";
  return out;
}

constexpr std::array<uint8_t, CYCLE> build_cycle() {
  std::array<uint8_t, CYCLE> c{};
  for (int r = 0; r < 30; ++r) {
    const auto row = parse_pattern(cycle_rows[r]);
    for (int k = 0; k < 20; ++k) c[static_cast<size_t>(20 * r + k)] = row[static_cast<size_t>(k)];
  }
  return c;
}

constexpr std::array<uint8_t, SLOTS> build_entable() {
  std::array<uint8_t, SLOTS> t{};
  for (const SlotKind& o : opening) t[static_cast<size_t>(o.slot)] = static_cast<uint8_t>(o.kind);
  const auto cycle = build_cycle();
  // Slot 20 enters the cycle at position 380, so slot 240 is position 0.
  for (int s = 20; s < 3600; ++s) t[static_cast<size_t>(s)] = cycle[static_cast<size_t>((s + 360) % CYCLE)];
  // Slots 3600-3839 stay empty.
  for (const Override& o : overrides)
    for (int s : o.slots)
      if (s != 0) t[static_cast<size_t>(s)] = static_cast<uint8_t>(o.kind);
  return t;
}

constexpr std::array<uint8_t, SLOTS> entable = build_entable();

// ---------------------------------------------------------------------------
// Start data, one row per kind (the tables sxposition, syposition,
// lifedata, tomakeeblkind and tomakeeblnum, indexed by kind - 1).
struct KindStart {
  int sxposition, syposition, lifedata, tomakeeblkind, tomakeeblnum;
};

// clang-format off
constexpr KindStart start_data[KINDS] = {
    //  x     y   life bkind shots     kind
    {  64,  -10,  15, 1,  2},  //  1  straight fliers
    { 128,  -10,  15, 1,  2},  //  2
    { 192,  -10,  15, 1,  2},  //  3
    { 256,  -10,  15, 1,  2},  //  4
    { 320,  -10,  15, 1,  2},  //  5
    { 384,  -10,  15, 1,  2},  //  6
    { 448,  -10,  15, 1,  2},  //  7
    { 512,  -10,  15, 1,  2},  //  8
    { 576,  -10,  15, 1,  2},  //  9
    { -10,   60,  80, 1, 30},  // 10  side crossers, left to right
    { -10,  120,  80, 1, 30},  // 11
    { -10,  180,  80, 1, 30},  // 12
    { 650,   60,  80, 1, 30},  // 13  side crossers, right to left
    { 650,  120,  80, 1, 30},  // 14
    { 650,  180,  80, 1, 30},  // 15
    {  64,  -20, 120, 0,  0},  // 16  staged divers
    { 128,  -20, 120, 0,  0},  // 17
    { 192,  -20, 120, 0,  0},  // 18
    { 256,  -20, 120, 0,  0},  // 19
    { 320,  -20, 120, 0,  0},  // 20
    { 384,  -20, 120, 0,  0},  // 21
    { 448,  -20, 120, 0,  0},  // 22
    { 512,  -20, 120, 0,  0},  // 23
    { 576,  -20, 120, 0,  0},  // 24
    {  64,  -25, 150, 2, 25},  // 25  turrets
    { 192,  -25, 150, 2, 25},  // 26
    { 320,  -25, 150, 2, 25},  // 27
    { 448,  -25, 150, 2, 25},  // 28
    { 576,  -25, 150, 2, 25},  // 29
    {  64,  -20, 220, 0,  0},  // 30  three-piece enemies
    { 128,  -20, 220, 0,  0},  // 31
    { 192,  -20, 220, 0,  0},  // 32
    { 256,  -20, 220, 0,  0},  // 33
    { 320,  -20, 220, 0,  0},  // 34
    { 384,  -20, 220, 0,  0},  // 35
    { 448,  -20, 220, 0,  0},  // 36
    { 512,  -20, 220, 0,  0},  // 37
    { 576,  -20, 220, 0,  0},  // 38
    { -10,   60, 150, 1, 40},  // 39  side entry from the left
    { -10,  120, 170, 1, 40},  // 40
    { -10,  180, 190, 1, 40},  // 41
    { 650,   60, 150, 1, 40},  // 42  side entry from the right
    { 650,  120, 170, 1, 40},  // 43
    { 650,  180, 190, 1, 40},  // 44
    {   0,    0,   0, 0,  0},  // 45  never scheduled
    {   0,    0,   0, 0,  0},  // 46
    {   0,    0,   0, 0,  0},  // 47
    {   0,    0,   0, 0,  0},  // 48
    {   0,    0,   0, 0,  0},  // 49
    {  64,  -20,   2, 0,  0},  // 50  item carriers
    { 340,  -20,   2, 0,  0},  // 51
    { 128,  -20,   2, 0,  0},  // 52
    {   0,    0,   0, 0,  0},  // 53  never scheduled
    {   0,    0,   0, 0,  0},  // 54
};
// clang-format on

// ---------------------------------------------------------------------------
// Staged paths: each stage's step, then the test that sends the enemy on.
// The stages are tried in turn within one frame, so passing a threshold
// also applies the next stage's step at once.
enum class Test { XAbove, YAbove, XAtMost, Last };

struct Stage {
  int dx, dy;
  Test test;
  int limit;
};

using Path = std::array<Stage, 4>;

constexpr Path dive = {{// kinds 16-24
                        {0, 6, Test::YAbove, 80},
                        {0, 6, Test::YAbove, 120},
                        {0, 8, Test::YAbove, 170},
                        {0, 46, Test::Last, 0}}};

constexpr Path from_left = {{// kinds 39-41
                             {4, 0, Test::XAbove, 180},
                             {1, 1, Test::XAbove, 200},
                             {5, 4, Test::XAbove, 310},
                             {32, 28, Test::Last, 0}}};

constexpr Path from_right = {{// kinds 42-44, the mirror image about x 320
                              {-4, 0, Test::XAtMost, 459},
                              {-1, 1, Test::XAtMost, 439},
                              {-5, 4, Test::XAtMost, 329},
                              {-32, 28, Test::Last, 0}}};

bool passes(const Stage& st, const ENEMY& e) {
  switch (st.test) {
    case Test::XAbove: return e.x > st.limit;
    case Test::YAbove: return e.y > st.limit;
    case Test::XAtMost: return e.x <= st.limit;
    case Test::Last: return false;
  }
  return false;
}

void follow_path(ENEMY& e, const Path& path) {
  if (e.ptstep < 0 || e.ptstep > 3) return;  // only set by this function
  for (;;) {
    const Stage& st = path[static_cast<size_t>(e.ptstep)];
    e.x += st.dx;
    e.y += st.dy;
    if (!passes(st, e)) return;
    ++e.ptstep;
  }
}

bool in(int k, int lo, int hi) { return k >= lo && k <= hi; }

void move_one(ENEMY& e) {
  const int k = e.kind;
  if (in(k, 1, 9) || in(k, 50, 52)) e.y += 6;
  else if (in(k, 10, 12)) e.x += 5;
  else if (in(k, 13, 15)) e.x -= 5;
  else if (in(k, 16, 24)) follow_path(e, dive);
  else if (in(k, 25, 29)) e.y += 1;
  else if (in(k, 30, 38)) e.y += 4;
  else if (in(k, 39, 41)) follow_path(e, from_left);
  else if (in(k, 42, 44)) follow_path(e, from_right);
}

ENEMY spawn(int kind) {
  const KindStart& d = start_data[kind - 1];
  ENEMY e{};
  e.kind = kind;
  e.x = d.sxposition;
  e.y = d.syposition;
  e.life = d.lifedata;
  e.bkind = d.tomakeeblkind;
  e.maxeblcnt = d.tomakeeblnum;
  e.bst = 10;
  e.mcnt = kind == 1 ? 5 : 0;  // kind 1 fires its first shot early
  return e;
}

}  // namespace

void makeenemy(Play& p, int rt2) {
  const int i = rt2 - p.tspoint;
  // Past the end of the schedule (a map phase of over 1920 s) nothing comes.
  const int kind = (i >= 0 && i < SLOTS) ? entable[static_cast<size_t>(i)] : 0;
  if (kind == 0 || rt2 == p.oldtime) return;
  p.EN.append(spawn(kind));  // dropped when all 200 records are in use
  p.oldtime = rt2;
}

void enemymove(Play& p) {
  Table<ENEMY, 200>& en = p.EN;
  for (int i = 0; i < en.count; ++i) move_one(en[i]);
}

}  // namespace vs
