// Width and height of every record of the two sprite sheets, chosen for
// each sprite's role so that 4 + w * h is exactly its entry in the game's
// size tables (checked at compile time below).
#pragma once

#include <array>
#include <cstddef>

#include "resources/sizetables.h"

namespace vs::pack {

struct SpriteSize {
  int w, h;
};

struct SizeRun {
  int first, last;
  SpriteSize size;
};

// clang-format off
// grim: index range, w x h            role
constexpr SizeRun grim_runs[] = {
    {0, 7, {54, 57}},      // cursor, 8 frames
    {8, 8, {69, 77}},      // player ship
    {9, 15, {25, 34}},     // exhaust flame, 7 frames
    {16, 16, {16, 22}},    // not drawn
    {17, 17, {54, 29}},    // special-weapon stock icon
    {18, 20, {45, 58}},    // staged diver, 3 stages
    {21, 21, {88, 87}},    // not drawn
    {22, 37, {85, 89}},    // turret, 16 directions
    {38, 43, {50, 72}},    // straight flier, 6 frames
    {44, 55, {48, 48}},    // three-piece enemy: left and right pieces
    {56, 56, {38, 22}},    // three-piece body, swing frames 0..5
    {57, 57, {45, 35}},
    {58, 58, {109, 21}},
    {59, 59, {151, 15}},
    {60, 60, {62, 39}},
    {61, 61, {84, 52}},
    {62, 62, {131, 58}},   // special-weapon plane
    {63, 66, {8, 44}},     // main-gun shot, 4 frames
    {67, 74, {60, 48}},    // side crosser / side-entry enemy, 8 frames
    {75, 75, {7, 8}},      // small enemy bullet
    {76, 76, {14, 14}},    // large enemy bullet
    {77, 77, {58, 44}},    // explosion, 8 frames
    {78, 78, {45, 44}},
    {79, 80, {48, 38}},
    {81, 81, {39, 38}},
    {82, 82, {30, 29}},
    {83, 83, {23, 21}},
    {84, 84, {19, 15}},
    {85, 85, {32, 13}},    // not drawn
    {86, 86, {40, 20}},    // not drawn
    {87, 87, {26, 26}},    // item carrier
    {88, 104, {27, 23}},   // gun-grade item (88..103), first support-ship item frame (104)
    {105, 119, {29, 23}},  // support-ship item
    {120, 123, {35, 34}},  // support ships
    {124, 124, {19, 35}},  // support-ship shot, 7 frames
    {125, 125, {25, 33}},
    {126, 126, {23, 34}},
    {127, 127, {25, 28}},
    {128, 128, {24, 35}},
    {129, 130, {26, 33}},
    {131, 133, {34, 42}},  // missile item, 16 frames
    {134, 134, {31, 34}},
    {135, 135, {24, 30}},
    {136, 136, {32, 36}},
    {137, 137, {36, 40}},
    {138, 138, {36, 43}},
    {139, 139, {36, 41}},
    {140, 140, {36, 44}},
    {141, 141, {36, 41}},
    {142, 142, {33, 36}},
    {143, 143, {24, 27}},
    {144, 144, {31, 36}},
    {145, 145, {36, 40}},
    {146, 146, {36, 42}},
    {147, 147, {14, 25}},  // missile pod
    {148, 148, {14, 48}},  // missile
    {149, 152, {21, 34}},  // not drawn
    {153, 158, {33, 68}},  // boss shot, 6 frames
};
// clang-format on

// pics: index range, w x h
// clang-format off
constexpr SizeRun pics_runs[] = {
    {0, 1, {223, 30}},   // menu: play
    {2, 5, {111, 30}},   // not drawn
    {6, 7, {139, 30}},   // menu: sound settings
    {8, 9, {183, 30}},   // menu: control settings
    {10, 11, {243, 34}}, // menu: high scores
    {12, 13, {115, 30}}, // menu: demo
    {14, 15, {99, 30}},  // menu: quit
    {16, 17, {170, 31}}, // not drawn
    {18, 19, {83, 30}},  // quit prompt: yes
    {20, 21, {55, 30}},  // quit prompt: no
    {22, 23, {55, 30}},  // on mark (22), 23 not drawn
    {24, 25, {83, 30}},  // 24 not drawn, off mark (25)
    {26, 27, {167, 30}}, // effects label on / off
    {28, 29, {127, 30}}, // music label on / off
    {30, 31, {161, 30}}, // sound screen heading (30)
    {32, 33, {195, 30}}, // keyboard label (32)
    {34, 35, {211, 34}}, // joystick label present / absent
    {36, 37, {139, 30}}, // mouse label present / absent
    {38, 47, {15, 24}},  // score digits 0..9
};
// clang-format on

template <std::size_t N, std::size_t R>
constexpr std::array<SpriteSize, N> expand_sizes(const SizeRun (&runs)[R]) {
  std::array<SpriteSize, N> out{};
  for (const SizeRun& r : runs)
    for (int i = r.first; i <= r.last; ++i) out[static_cast<size_t>(i)] = r.size;
  return out;
}

constexpr auto grim_size = expand_sizes<GRIM_COUNT>(grim_runs);
constexpr auto pics_size = expand_sizes<PICS_COUNT>(pics_runs);

template <std::size_t N>
constexpr bool sizes_match(const std::array<SpriteSize, N>& s, const std::array<int, N>& table) {
  for (std::size_t i = 0; i < N; ++i)
    if (4 + s[i].w * s[i].h != table[i]) return false;
  return true;
}
static_assert(sizes_match(grim_size, gecharsize), "a grim record does not fit its size-table entry");
static_assert(sizes_match(pics_size, gfntsize), "a pics record does not fit its size-table entry");

}  // namespace vs::pack
