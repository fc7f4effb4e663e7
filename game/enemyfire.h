// Enemy update and enemy fire: removal and drawing of enemies, aimed fire
// in sixteen directions, enemy bullets.
#pragma once

namespace vs {

struct Game;
struct Play;

// Bullet steps by direction index: 0 down, 4 right, 8 up, 12 left.
// clang-format off
//                                0   1   2   3   4   5   6   7    8   9  10  11   12  13  14  15
inline constexpr int ebdx[16] = { 0,  4,  7,  9, 10,  9,  7,  4,   0, -4, -7, -9, -10, -9, -7, -4};
inline constexpr int ebdy[16] = {10,  9,  7,  4,  0, -4, -7, -9, -10, -9, -7, -4,   0,  4,  7,  9};
// clang-format on

void checkenemy(Game& g);
// Direction from (x2, y2) towards (x1, y1): 0 down, 4 right, 8 up, 12 left.
int wdegreeregion(int x1, int y1, int x2, int y2);
void makeebl(Play& p);
void checkebl(Game& g);

}  // namespace vs
