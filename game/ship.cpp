// The player's ship with its exhaust and missile pods, the support ships
// and the spare-ship icons.
#include "game/ship.h"

#include "game/world.h"
#include "render/buffers.h"
#include "render/sprites.h"

namespace vs {

namespace {

constexpr int SHIP = 8;       // grim[8]: the ship, also the spare-ship icon
constexpr int FLAME = 9;      // grim[9..15]: seven exhaust frames
constexpr int SUPPORT = 120;  // grim[120 + crtsbskind]
constexpr int POD = 147;      // missile pod

const uint8_t* sprite(const Game& g, int n) {
  return (n >= 0 && n < GRIM_COUNT) ? g.res.grim[static_cast<size_t>(n)] : nullptr;
}

void draw(Game& g, int x, int y, int n) {
  if (const uint8_t* s = sprite(g, n)) putico2(x, y, s, g.gfx.temp[0]);
}

}  // namespace

void showmyship(Game& g, int rt2) {
  const Play& p = g.play;
  const int x = p.ms.x, y = p.ms.y;
  // The colour shows through the sprite's transparent pixels. Near the top
  // or bottom edge the box reaches outside the buffer; pp() leaves those
  // rows out, and hline() clamps the columns.
  nemofill(x - 10, y - 20, x + 10, y + 30, 16, g.gfx.temp[0]);
  draw(g, x, y, SHIP);
  draw(g, x, y + 47, FLAME + rt2 % 7);
  if (p.misnum > 0) {  // one pair of pods, however many missile pairs
    draw(g, x - 18, y, POD);
    draw(g, x + 18, y, POD);
  }
}

void showmsnum(Game& g) {
  const uint8_t* s = sprite(g, SHIP);
  if (s == nullptr) return;
  for (int i = 0; i < g.play.myshipnum; ++i) putico(30 + 32 * i, 60, 0.3f, s, g.gfx.temp[0]);
}

void showsbship(Game& g) {
  const Play& p = g.play;
  const int n = p.sbnum < 4 ? p.sbnum : 4;
  for (int i = 0; i < n; ++i) draw(g, p.sbs[i].x, p.sbs[i].y, SUPPORT + p.crtsbskind);
}

}  // namespace vs
