// Who hits whom: enemy bodies and bullets against the ship, the player's
// shots against the enemies; the explosion and spark animations; the score.
#include "game/collisions.h"

#include <cstdint>
#include <span>

#include "game/world.h"
#include "render/pcx.h"
#include "render/sprites.h"
#include "render/text.h"
#include "resources/texts.h"

namespace vs {

namespace {

struct Box {
  int l, t, r, b;
};

// Offsets of a box from a record's centre.
struct Offsets {
  int l, t, r, b;
  Box at(int x, int y) const { return {x + l, y + t, x + r, y + b}; }
};

// boxcolide finds a corner of one box strictly inside the other, which
// needs the two to overlap strictly on both axes (every box here has l < r
// and t < b). That test alone tells nearly every pair of a frame apart,
// without a branch to mispredict; only overlapping pairs get the corners.
bool collide(const Box& a, const Box& b) {
  const bool overlap = (a.l < b.r) & (b.l < a.r) & (a.t < b.b) & (b.t < a.b);
  return overlap && boxcolide(a.l, a.t, a.r, a.b, b.l, b.t, b.r, b.b) != 0;
}

// Enemy boxes by kind. `rams`: the body destroys the ship on contact;
// `shootable`: the player's shots hit it. Kinds outside every row
// (45..49, 54 and up) neither hit nor can be hit.
struct KindBox {
  int first, last;
  Offsets box;
  bool rams, shootable;
};

// clang-format off
constexpr KindBox ENEMY_BOXES[] = {
    // kinds    box (left, top, right, bottom)   rams   shootable
    {1, 9,   {-24, -16, 24, 36},               true,  true},   // straight fliers
    {10, 15, {-30, -23, 30, 23},               true,  true},   // side crossers
    {16, 24, {-15, -17, 15, 36},               true,  true},   // staged divers
    {25, 29, {-33, -33, 33, 33},               false, true},   // turrets
    {30, 38, {-15, -17, 15, 36},               true,  true},   // three-piece enemies
    {39, 44, {-30, -23, 30, 23},               true,  true},   // side-entry enemies
    {50, 53, {-13, -13, 13, 13},               false, true},   // item carriers
};
// clang-format on

const KindBox* enemybox(int kind) {
  for (const KindBox& k : ENEMY_BOXES)
    if (kind >= k.first && kind <= k.last) return &k;
  return nullptr;
}

// The ship's two boxes, narrow body over wide wings, per opponent.
struct ShipBoxes {
  Offsets body, wing;
};
constexpr ShipBoxes SHIP_VS_ENEMY = {{-13, -33, 13, 0}, {-28, 0, 28, 33}};
constexpr ShipBoxes SHIP_VS_BULLET13 = {{-13, -32, 13, 0}, {-28, 0, 28, 34}};
constexpr ShipBoxes SHIP_VS_BULLET2 = {{-12, -28, 12, 0}, {-28, 0, 28, 34}};

// Enemy bullet boxes by bullet kind 1..3; other kinds never hit.
constexpr Offsets BULLET_BOXES[3] = {
    {-2, -2, 2, 2},      // kind 1, small
    {-4, -4, 4, 4},      // kind 2, large
    {-15, -32, 15, 32},  // kind 3, the boss's twin shots
};

constexpr Offsets SHOT_BOX = {-4, -23, 4, 23};

bool hits_ship(const Game& g, const Box& other, const ShipBoxes& ship) {
  const MYSHIP& ms = g.play.ms;
  return collide(other, ship.body.at(ms.x, ms.y)) || collide(other, ship.wing.at(ms.x, ms.y));
}

void explosion(Play& p, int x, int y) { p.CL.append({x, y, 1, 0, 0}); }
void spark(Play& p, int x, int y) { p.SCL.append({x, y, 0, 0, 0}); }

// A carrier's item starts where it died, moving right and down.
void dropitem(Play& p, const ENEMY& e) {
  const int kind = e.kind - 49;
  p.ITM.append({e.x, e.y, kind, kind, kind, 0, 0});
}

void enemies_vs_ship(Game& g) {
  Play& p = g.play;
  for (int i = 0; i < p.EN.count; ++i) {
    const ENEMY e = p.EN[i];
    const KindBox* k = enemybox(e.kind);
    if (k == nullptr || !k->rams) continue;
    if (!hits_ship(g, k->box.at(e.x, e.y), SHIP_VS_ENEMY)) continue;
    shiphit(g);
    mixingDemo(g.sound, 5);
    explosion(p, e.x, e.y);
    explosion(p, p.ms.x, p.ms.y);
    p.EN.remove(i);  // no points for ramming
    return;
  }
}

// Returns true when the enemy at i was destroyed (and removed).
bool shots_vs_enemy(Game& g, int i) {
  Play& p = g.play;
  ENEMY& e = p.EN[i];
  const Box ebox = enemybox(e.kind)->box.at(e.x, e.y);
  for (int k = 0; k < p.BL.count;) {
    const MYBL s = p.BL[k];
    if (!collide(ebox, SHOT_BOX.at(s.x, s.y))) {
      ++k;
      continue;
    }
    e.life -= s.bst;
    p.score += 20;
    p.BL.remove(k);
    if (e.life > 0) {
      mixingDemo(g.sound, 3);
      spark(p, s.x, s.y);
      continue;
    }
    mixingDemo(g.sound, 5);
    explosion(p, e.x, e.y);
    if (e.kind >= 50 && e.kind <= 53) dropitem(p, e);
    p.EN.remove(i);
    return true;
  }
  return false;
}

void shots_vs_enemies(Game& g) {
  Play& p = g.play;
  for (int i = 0; i < p.EN.count;) {
    const KindBox* k = enemybox(p.EN[i].kind);
    // A destroyed enemy's successor moves into i and meets all shots.
    if (k != nullptr && k->shootable && shots_vs_enemy(g, i)) continue;
    ++i;
  }
}

void bullets_vs_ship(Game& g) {
  Play& p = g.play;
  for (int k = 0; k < p.EBL.count; ++k) {
    const EBILLET& b = p.EBL[k];
    if (b.kind < 1 || b.kind > 3) continue;
    const ShipBoxes& ship = b.kind == 2 ? SHIP_VS_BULLET2 : SHIP_VS_BULLET13;
    if (!hits_ship(g, BULLET_BOXES[b.kind - 1].at(b.x, b.y), ship)) continue;
    mixingDemo(g.sound, 5);
    shiphit(g);
    explosion(p, p.ms.x, p.ms.y);
    p.EBL.remove(k);
    return;
  }
}

bool ship_vulnerable(const Play& p) { return p.playerstartflag == 0 && p.playerdieflag == 0; }

// Advance and draw one animation table; a record past `last` is removed.
template <int N>
void animate(Table<COLE, N>& t, int first, int last, Game& g) {
  for (int i = 0; i < t.count;) {
    COLE& c = t[i];
    if (c.snapshot > last) {
      t.remove(i);
      continue;
    }
    putico2(c.x, c.y, g.res.grim[static_cast<size_t>(first + c.snapshot)], g.gfx.temp[0]);
    ++c.snapshot;
    ++i;
  }
}

// The label in colour 1 inside an outline of colour 14.
void scorecaption(Game& g) {
  Buffer& b = g.gfx.temp[0];
  const Font& f = g.gfx.font;
  const uint8_t* caption = g.res.texts->score_caption;
  houttextxy(f, 19, 30, caption, 14, b, 0);
  houttextxy(f, 21, 30, caption, 14, b, 0);
  houttextxy(f, 20, 29, caption, 14, b, 0);
  houttextxy(f, 20, 31, caption, 14, b, 0);
  houttextxy(f, 20, 30, caption, 1, b, 0);
}

}  // namespace

// The ship is hit: lose a spare ship, or, with none left, the game ends.
void shiphit(Game& g) {
  Play& p = g.play;
  p.playerdieflag = 1;
  if (p.myshipnum > 0) {
    --p.myshipnum;
    return;
  }
  // The palette bytes were checked at start-up; a world without them
  // (some tests) keeps its palette.
  if (g.res.go1pcx.size() >= static_cast<size_t>(PCX_MIN_FILE))
    readpal(std::span<const uint8_t>(g.res.go1pcx), g.video.pallet);
  p.endflag = 1;
}

int boxcolide(int sx1, int sy1, int ex1, int ey1, int sx2, int sy2, int ex2, int ey2) {
  const auto inside = [](int px, int py, int l, int t, int r, int b) { return l < px && px < r && t < py && py < b; };
  const auto corner_in = [&](int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2) {
    return inside(l1, t1, l2, t2, r2, b2) || inside(r1, t1, l2, t2, r2, b2) || inside(l1, b1, l2, t2, r2, b2) ||
           inside(r1, b1, l2, t2, r2, b2);
  };
  return (corner_in(sx1, sy1, ex1, ey1, sx2, sy2, ex2, ey2) || corner_in(sx2, sy2, ex2, ey2, sx1, sy1, ex1, ey1)) ? 1
                                                                                                                  : 0;
}

void collcheck(Game& g) {
  if (ship_vulnerable(g.play)) enemies_vs_ship(g);
  shots_vs_enemies(g);
  // Tested again: a ship rammed in the first pass is not hit twice.
  if (ship_vulnerable(g.play)) bullets_vs_ship(g);
}

void showcolide(Game& g) {
  animate(g.play.CL, 77, 7, g);   // grim[77..84], eight frames
  animate(g.play.SCL, 80, 3, g);  // grim[80..83], the middle of the same run
}

void showscore(Game& g) {
  // Digits by repeated division, most significant first; at most ten.
  uint8_t digits[10];
  int n = 0;
  uint32_t v = g.play.score;
  do {
    digits[n++] = static_cast<uint8_t>(v % 10);
    v /= 10;
  } while (v != 0);
  const auto digit = [&](int j) {
    putico2(100 + 20 * j, 40, g.res.pics[static_cast<size_t>(38 + digits[n - 1 - j])], g.gfx.temp[0]);
  };
  for (int j = 0; j < n - 1; ++j) digit(j);
  scorecaption(g);
  digit(n - 1);  // the units digit goes on after the caption
}

}  // namespace vs
