// The boss at the end of the map: entry, sweep and fire cycle, life bar,
// hits; and the ending count that starts the map over.
#include "game/boss.h"

#include <cstdint>

#include "game/collisions.h"
#include "game/enemyfire.h"
#include "game/world.h"
#include "render/buffers.h"
#include "render/sprites.h"

namespace vs {

namespace {

constexpr int FULL_LIFE = 6000;
constexpr int DESTROYED_AT = 599;  // a hit leaving this or less destroys
constexpr int ENTRY_STEP = 8, ENTRY_END = 100;
constexpr int SWEEP_STEP = 6;
constexpr int AIMED_LAST = 63;   // aimed phase: counter 0..63
constexpr int AIMED_EVERY = 12;  // an aimed shot at 0, 12, .. 60
constexpr int VOLLEY_LAST = 79;  // volley phase: counter up to 80

// Boss boxes, relative to the body centre.
struct Box {
  int l, t, r, b;
};
constexpr Box LEFT_WING = {-220, -70, -30, -30};
constexpr Box RIGHT_WING = {30, -70, 220, -30};
constexpr Box BODY = {-28, -60, 28, 50};

void enter(Play& p) {
  BOSS& b = p.bo[0];
  b.y += ENTRY_STEP;
  if (b.y > ENTRY_END) {
    b.life = FULL_LIFE;
    p.bossflag = 2;
  }
}

// The left turn comes a frame early (x 98) and moves at once; the right
// turn at 542 stands still for the frame.
void sweep(Play& p) {
  BOSS& b = p.bo[0];
  if (p.bossmoveflag == 0) {
    if (b.x > 100) b.x -= SWEEP_STEP;
    else p.bossmoveflag = 1;
  }
  if (p.bossmoveflag == 1) {
    if (b.x <= 539) b.x += SWEEP_STEP;
    else p.bossmoveflag = 0;
  }
}

void aimedfire(Play& p) {
  const BOSS& b = p.bo[0];
  if (p.bmblc1 > AIMED_LAST) {
    p.bmblf1 = 1;
    return;
  }
  if (p.bmblc1 % AIMED_EVERY == 0) {
    const int d = wdegreeregion(p.ms.x, p.ms.y, b.x, b.y);
    p.EBL.append({b.x, b.y, ebdx[d & 15], ebdy[d & 15], 2, 0, 0});
  }
  ++p.bmblc1;
}

void volley(Play& p) {
  const BOSS& b = p.bo[0];
  if (p.bmblc1 > VOLLEY_LAST) {
    p.bmblc1 = 0;
    p.bmblf1 = 0;
    return;
  }
  ++p.bmblc1;
  p.EBL.append({b.x - 90, b.y - 15, 0, 32, 3, 0, p.bmblc1 % 6});
  p.EBL.append({b.x + 90, b.y - 15, 0, 32, 3, 0, (p.bmblc1 + 2) % 6});
}

void fight(Play& p) {
  if (p.bmblf1 == 0) sweep(p);
  aimedfire(p);
  if (p.bmblf1 == 1) volley(p);
}

void drawboss(Game& g) {
  const BOSS& b = g.play.bo[0];
  Buffer& t = g.gfx.temp[0];
  putico2(b.x, b.y, g.res.bos[0], t);
  putico2(b.x - 125, b.y - 27, g.res.bos[1], t);
  putico2(b.x + 125, b.y - 27, g.res.bos[2], t);
}

void lifebar(Game& g) {
  const int life = g.play.bo[0].life;
  Buffer& t = g.gfx.temp[0];
  nemofill(19, 10, 621, 25, 8, t);
  if (life <= 0) return;
  const int e = static_cast<int>(life * 0.1 + 20.0);
  nemofill(20, 11, e, 24, life <= DESTROYED_AT ? 4 : 14, t);
}

bool strictly_inside(int px, int py, int l, int t, int r, int b) { return l < px && px < r && t < py && py < b; }

// Only the boss's centre point counts, against the ship's two boxes.
bool touches_ship(const Play& p) {
  const int x = p.ms.x, y = p.ms.y;
  const int bx = p.bo[0].x, by = p.bo[0].y;
  return strictly_inside(bx, by, x - 13, y - 32, x + 13, y) || strictly_inside(bx, by, x - 28, y, x + 28, y + 34);
}

bool shot_hits(const BOSS& b, const MYBL& s) {
  const int l = s.x - 4, t = s.y - 23, r = s.x + 4, bt = s.y + 23;
  for (const Box& k : {LEFT_WING, RIGHT_WING, BODY})
    if (boxcolide(l, t, r, bt, b.x + k.l, b.y + k.t, b.x + k.r, b.y + k.b) != 0) return true;
  return false;
}

void destroyed(Game& g) {
  Play& p = g.play;
  BOSS& b = p.bo[0];
  mixingDemo(g.sound, 5);
  p.bossdieflag = 1;
  // Refilled: the boss fights on through the ending count.
  b.life = FULL_LIFE;
  p.CL.append({b.x, b.y, 1, 0, 0});
  p.CL.append({b.x - 100, b.y, 1, 0, 0});
  p.CL.append({b.x + 100, b.y, 1, 0, 0});
}

}  // namespace

void bossmanage1(Game& g) {
  Play& p = g.play;
  if (p.bossflag == 0) {
    p.bo[0].x = 320;
    p.bo[0].y = -100;
    p.bossflag = 1;
  }
  if (p.bossflag == 1) enter(p);
  if (p.bossflag == 2) fight(p);
  drawboss(g);
  lifebar(g);
}

void bosscollcheck(Game& g) {
  Play& p = g.play;
  if (p.playerstartflag == 0 && p.playerdieflag == 0 && touches_ship(p)) {
    shiphit(g);
    mixingDemo(g.sound, 5);
    p.CL.append({p.ms.x, p.ms.y, 1, 0, 0});
  }
  BOSS& b = p.bo[0];
  for (int k = 0; k < p.BL.count;) {
    const MYBL s = p.BL[k];
    if (!shot_hits(b, s)) {
      ++k;
      continue;
    }
    b.life -= s.bst;
    p.score += 10;
    if (b.life <= DESTROYED_AT) destroyed(g);
    else p.SCL.append({s.x, s.y, 0, 0, 0});
    p.BL.remove(k);
  }
}

void elogo(Play& p) {
  if (p.elogoflag <= 9) {
    if (++p.elogocnt > 99) {
      p.elogocnt = 0;
      ++p.elogoflag;
    }
    return;
  }
  // The 1001st frame after the destruction: the map starts over.
  p.mapflag = 0;
  p.endflag = 0;
  p.bossdieflag = 0;
  p.elogoflag = 0;
  p.elogocnt = 0;
}

}  // namespace vs
