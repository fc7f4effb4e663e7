// Items dropped by carriers (bouncing power-ups) and the special weapon,
// the screen-clearing strike of twelve planes.
#include "game/items.h"

#include "game/collisions.h"
#include "game/world.h"
#include "platform/scancodes.h"
#include "render/sprites.h"

namespace vs {

namespace {

// Start points of the twelve planes, in plane order: all off the screen to
// the right or below, so the squadron flies in from the lower right.
constexpr int spxy[12][2] = {
    {650, 400}, {780, 350}, {590, 480}, {450, 500}, {770, 550}, {650, 100},
    {650, 100}, {670, 250}, {690, 400}, {650, 500}, {770, 550}, {690, 400},
};

// Where the strike's sparks land around the boss's centre.
constexpr int bsclx[12] = {0, 40, -60, 200, -180, 100, -40, 50, -30, 90, -20, 10};
constexpr int bscly[12] = {0, 10, -20, 20, -10, 10, -20, 5, -10, 20, -20, 10};

constexpr int STRIKE_LAST = 40;  // spwpcnt 0..40: 41 frames
constexpr int STRIKE_DAMAGE = 5;
constexpr int PLANE_DX = -26, PLANE_DY = -15;

// First sprite of each item kind's sixteen frames; kind 4 is never drawn.
constexpr int ITEM_SPRITE[5] = {0, 88, 104, 131, 0};

// One bounce axis: move by `speed`, or, past a limit, only turn round.
void bounce(int& pos, int& dir, int& step, int low, int high, int speed) {
  if (dir != 0) {
    if (pos <= high) {
      pos += speed;
    } else {
      dir = 0;
      ++step;
    }
  } else {
    if (pos > low) {
      pos -= speed;
    } else {
      dir = 1;
      ++step;
    }
  }
}

bool touches_ship(const Play& p, const EBILLET& it) {
  const int x = p.ms.x, y = p.ms.y;
  const int l = it.x - 14, t = it.y - 12, r = it.x + 14, b = it.y + 12;
  // The pick-up boxes are a little larger than the ship's hit boxes.
  return boxcolide(l, t, r, b, x - 16, y - 36, x + 16, y) != 0 || boxcolide(l, t, r, b, x - 31, y, x + 31, y + 36) != 0;
}

void itemeffect(Play& p, int kind) {
  switch (kind) {
    case 1:  // gun grade
      if (p.crtblpower <= 7) ++p.crtblpower;
      else p.score += 100;
      break;
    case 2:  // support ship, placed straight below the ship
      if (p.sbnum <= 3) {
        p.sbs[p.sbnum] = {p.ms.x, p.ms.y + 30};
        ++p.sbnum;
      } else {
        p.score += 300;
      }
      break;
    case 3:  // missile pair
      if (p.misnum <= 3) ++p.misnum;
      else p.score += 100;
      break;
    default:  // kind 4: nothing
      break;
  }
}

bool strike_command(const Game& g) {
  if (g.input.scan[key::A]) return true;
  // Joystick buttons 1 and 2 together; the buttons are active-low.
  return g.input.joystickflag && (g.play.jbutton & 0x30) == 0;
}

void startstrike(Play& p) {
  p.spwpflag = 1;
  --p.numspwp;
  for (int i = 0; i < 12; ++i) {
    p.dspxy[i][0] = spxy[i][0];
    p.dspxy[i][1] = spxy[i][1];
  }
  for (int k = 0; k < p.EBL.count; ++k) p.SCL.append({p.EBL[k].x, p.EBL[k].y, 0, 0, 0});
  p.EBL.clear();
}

void strike_boss(Game& g) {
  Play& p = g.play;
  BOSS& b = p.bo[0];
  b.life -= STRIKE_DAMAGE;
  p.SCL.append({b.x + bsclx[(p.spwpcnt + 6) % 12], b.y + bscly[p.spwpcnt % 12], 0, 0, 0});
  if (p.spwpcnt % 4 == 0) mixingDemo(g.sound, 5);
}

void planes(Game& g) {
  Play& p = g.play;
  for (auto& pt : p.dspxy) {
    putico2(pt[0], pt[1], g.res.grim[62], g.gfx.temp[0]);
    pt[0] += PLANE_DX;
    pt[1] += PLANE_DY;
  }
}

void strike_enemies(Game& g) {
  Play& p = g.play;
  for (int i = 0; i < p.EN.count;) {
    ENEMY& e = p.EN[i];
    e.life -= STRIKE_DAMAGE;
    // Below 0, not at 0: an enemy left at exactly 0 lives one more frame.
    if (e.life >= 0) {
      ++i;
      continue;
    }
    mixingDemo(g.sound, 5);
    p.score += 20;
    p.CL.append({e.x, e.y, 1, 0, 0});
    p.EN.remove(i);  // carriers destroyed by a strike drop nothing
  }
}

}  // namespace

void showitem(Game& g) {
  Play& p = g.play;
  for (int i = 0; i < p.ITM.count;) {
    EBILLET& it = p.ITM[i];
    bounce(it.x, it.dx, it.step, 20, 619, 8);
    bounce(it.y, it.dy, it.step, 20, 459, 6);
    if (it.step > 11) {  // the twelfth bounce
      p.ITM.remove(i);
      continue;
    }
    if (it.kind >= 1 && it.kind <= 3) {
      putico2(it.x, it.y, g.res.grim[static_cast<size_t>(ITEM_SPRITE[it.kind] + it.snshot % 16)], g.gfx.temp[0]);
      ++it.snshot;
    }
    ++i;
  }
}

void itemcollcheck(Game& g) {
  Play& p = g.play;
  for (int i = 0; i < p.ITM.count; ++i) {
    const EBILLET it = p.ITM[i];
    if (it.kind < 1 || it.kind > 4 || !touches_ship(p, it)) continue;
    mixingDemo(g.sound, 3);
    itemeffect(p, it.kind);
    p.ITM.remove(i);
    return;  // one item per frame
  }
}

void show_spwp(Game& g) {
  for (int i = 0; i < g.play.numspwp; ++i) putico(40 + 64 * i, 460, 0.7f, g.res.grim[17], g.gfx.temp[0]);
}

void spwpmanage(Game& g) {
  Play& p = g.play;
  if (strike_command(g) && p.numspwp > 0 && p.spwpflag == 0) startstrike(p);
  if (p.spwpflag == 0) return;
  // Bullets fired since the last frame vanish without sparks.
  p.EBL.clear();
  if (p.mapflag == 2) strike_boss(g);
  planes(g);
  strike_enemies(g);
  if (++p.spwpcnt > STRIKE_LAST) {
    p.spwpcnt = 0;
    p.spwpflag = 0;
  }
}

}  // namespace vs
