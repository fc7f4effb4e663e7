// Enemy update and enemy fire: off-screen removal and drawing of enemies,
// aimed fire in sixteen directions and the enemy bullets.
#include "game/enemyfire.h"

#include <cmath>

#include "game/enemies.h"
#include "game/world.h"
#include "render/sprites.h"

namespace vs {

namespace {

// Fire interval by kind - 1; only kinds with a shot allowance ever read it.
// clang-format off
constexpr int mebltiming[54] = {
    10, 10, 10, 10, 10, 10, 10, 10, 10,  //  1-9  straight fliers
     2,  2,  2,  2,  2,  2,              // 10-15 side crossers
     0,  0,  0,  0,  0,  0,  0,  0,  0,  // 16-24 divers (never fire)
    50, 50, 50, 50, 50,                  // 25-29 turrets
     0,  0,  0,  0,  0,  0,  0,  0,  0,  // 30-38 three-piece (never fire)
     0,  0,  0,  0,  0,  0,              // 39-44 use mebltiming2
     0,  0,  0,  0,  0,                  // 45-49
     0,  0,  0,                          // 50-52 carriers (never fire)
     0,  0,                              // 53-54
};
// clang-format on
// Side-entry enemies (kinds 39-44) fire by the stage of their path.
constexpr int mebltiming2[4] = {20, 2, 6, 100};

// Half-widths of the three-piece enemies' swing, by frame 0..5.
constexpr int swing_offset[6] = {20, 40, 60, 80, 90, 100};

bool in(int k, int lo, int hi) { return k >= lo && k <= hi; }

void draw(Game& g, int x, int y, int n) {
  if (n < 0 || n >= GRIM_COUNT) return;
  const uint8_t* s = g.res.grim[static_cast<size_t>(n)];
  if (s != nullptr) putico2(x, y, s, g.gfx.temp[0]);
}

bool off_play_area(const ENEMY& e) { return e.x < -20 || e.x > 660 || e.y < -30 || e.y > 510; }
bool off_screen(const EBILLET& b) { return b.x < -10 || b.x > 650 || b.y < -10 || b.y > 490; }

// Open (s up to 6), stand two frames closed, close (s down to 0), repeat.
void swing(ENEMY& e) {
  if (e.ssflag == 0) {
    if (e.snapshot <= 5) ++e.snapshot;
    else e.ssflag = 1;
  } else {
    if (e.snapshot > 0) --e.snapshot;
    else e.ssflag = 0;
  }
}

void draw_three_piece(Game& g, ENEMY& e) {
  const int f = ((e.snapshot % 6) + 6) % 6;
  const int w = swing_offset[f];
  draw(g, e.x, e.y, 56 + f);
  draw(g, e.x - w, e.y, 44 + f);
  draw(g, e.x + w, e.y, 50 + f);
  swing(e);
}

void draw_enemy(Game& g, ENEMY& e, int i) {
  const int k = e.kind;
  int& s = e.snapshot;
  if (in(k, 1, 9)) {
    // The table index shifts the frame, so neighbours flicker out of step.
    draw(g, e.x, e.y, 38 + (s + i) % 6);
    s = s <= 5 ? s + 1 : 0;  // seven values for six frames
  } else if (in(k, 10, 15) || in(k, 39, 44)) {
    draw(g, e.x, e.y, 67 + s % 8);
    s = s <= 7 ? s + 1 : 0;  // nine values for eight frames
  } else if (in(k, 16, 24)) {
    draw(g, e.x, e.y, e.ptstep <= 2 ? 18 + e.ptstep : 20);
  } else if (in(k, 25, 29)) {
    s = wdegreeregion(g.play.ms.x, g.play.ms.y, e.x, e.y);
    draw(g, e.x, e.y, 22 + s);
  } else if (in(k, 30, 38)) {
    draw_three_piece(g, e);
  } else if (in(k, 50, 52)) {
    draw(g, e.x, e.y, 87);
  }
}

int fire_interval(const ENEMY& e) {
  if (in(e.kind, 39, 44)) return (e.ptstep >= 0 && e.ptstep <= 3) ? mebltiming2[e.ptstep] : 0;
  return in(e.kind, 1, 54) ? mebltiming[e.kind - 1] : 0;
}

}  // namespace

void checkenemy(Game& g) {
  enemymove(g.play);
  Table<ENEMY, 200>& en = g.play.EN;
  en.remove_if(off_play_area);
  for (int i = 0; i < en.count; ++i) draw_enemy(g, en[i], i);
}

int wdegreeregion(int x1, int y1, int x2, int y2) {
  const float dx = static_cast<float>(x1 - x2);
  const float dy = static_cast<float>(y1 - y2);
  if (x1 == x2) return y2 > y1 ? 8 : 0;
  // The quotient is rounded to float and then compared with double
  // constants: 1/5 as a float lies just above 0.2 and falls in sector 3.
  const float r = std::fabs(dy / dx);
  const double rd = r;
  const int sector = rd > 5.03 ? 0 : rd > 1.5 ? 1 : rd > 0.67 ? 2 : rd > 0.2 ? 3 : 4;
  //                                      r > 5.03  ..  r <= 0.2
  constexpr int right_below[5] = {0, 1, 2, 3, 4};
  constexpr int right_above[5] = {8, 7, 6, 5, 4};
  constexpr int left_below[5] = {0, 15, 14, 13, 12};
  constexpr int left_above[5] = {8, 9, 10, 11, 12};
  if (dx > 0) return dy >= 0 ? right_below[sector] : right_above[sector];
  return dy >= 0 ? left_below[sector] : left_above[sector];
}

void makeebl(Play& p) {
  for (int i = 0; i < p.EN.count; ++i) {
    ENEMY& e = p.EN[i];
    if (e.kind == 0 || e.cmeblcnt >= e.maxeblcnt) continue;
    if (e.mcnt < fire_interval(e)) {
      ++e.mcnt;
      continue;
    }
    e.mcnt = 0;
    ++e.cmeblcnt;
    const int d = wdegreeregion(p.ms.x, p.ms.y, e.x, e.y);
    EBILLET b{};
    b.x = e.x;
    b.y = e.y;
    b.dx = ebdx[d];
    b.dy = ebdy[d];
    b.kind = e.bkind;
    b.snshot = 0;
    p.EBL.append(b);  // dropped when all 400 records are in use
  }
}

void checkebl(Game& g) {
  Table<EBILLET, 400>& ebl = g.play.EBL;
  ebl.remove_if(off_screen);
  for (int k = 0; k < ebl.count; ++k) {
    EBILLET& b = ebl[k];
    if (b.kind < 1 || b.kind > 3) continue;  // neither drawn nor moved
    draw(g, b.x, b.y, b.kind == 1 ? 75 : b.kind == 2 ? 76 : 153 + b.snshot);
    b.x += b.dx;
    b.y += b.dy;
    if (b.kind == 3) b.snshot = b.snshot <= 4 ? b.snshot + 1 : 0;
  }
}

}  // namespace vs
