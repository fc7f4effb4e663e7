// Player shots: gun volleys, missile pairs and the support ships' fans, all
// in the one table BL.
#include "game/shots.h"

#include <algorithm>

#include "game/world.h"
#include "platform/scancodes.h"
#include "render/sprites.h"
#include "sound/sound.h"

namespace vs {

namespace {

// Per shot kind 0..9; the main gun reads the column of its kind.
// clang-format off
//                                  0    1    2    3    4    5    6    7    8    9
constexpr int blstlength[10] = {    5,   5,   5,   5,  30,   6,   7,   8,   9,  10};
constexpr int bldx[10]       = {    0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
constexpr int bldy[10]       = {  -80, -40, -10, -10, -10, -10, -10, -10, -10, -10};
// clang-format on

// Offset of a volley's first shot by grade - 1; shots stand 8 pixels apart,
// so every volley is centred one pixel right of the ship.
constexpr int delta[8] = {0, -3, -7, -11, -15, -19, -23, -27};

constexpr int sbblst[4] = {20, 30, 30, 30};  // support-ship shot damage

// The support ships' fan: left, straight up, right.
constexpr int fan_dx[3] = {-16, 0, 16};
constexpr int fan_dy[3] = {-12, -20, -12};

// Every append below is dropped once the 200 records are in use.
void add(Play& p, int x, int y, int kind, int bst, int dx, int dy) { p.BL.append(MYBL{x, y, kind, bst, dx, dy}); }

void missiles(Play& p) {
  if (p.makemislecnt <= 29) {
    ++p.makemislecnt;
    return;
  }
  p.makemislecnt = 0;
  if (p.misnum < 1 || p.misnum > 4) return;
  for (int i = 0; i < p.misnum; ++i) {
    const int off = 16 * i + 16;
    add(p, p.ms.x - off, p.ms.y, 9, 50, 0, -16);
    add(p, p.ms.x + off, p.ms.y, 9, 50, 0, -16);
  }
}

void support_fans(Play& p) {
  if (p.crtsbskind != 0 && p.crtsbskind != 1) return;
  if (p.sbsblcnt[0] <= 10) {
    ++p.sbsblcnt[0];
    return;
  }
  const int n = std::clamp(p.sbnum, 0, 4);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) add(p, p.sbs[i].x, p.sbs[i].y, 5, sbblst[0], fan_dx[k], fan_dy[k]);
  p.sbsblcnt[0] = 0;
}

void volley(Play& p) {
  const int n = std::clamp(p.crtblpower, 1, 8);  // grades run 1..8
  for (int i = 0; i < n; ++i) add(p, p.ms.x + delta[n - 1] + 8 * i, p.ms.y + 20, 1, blstlength[1], bldx[1], bldy[1]);
}

// One volley per Ctrl press, or per change of the button byte while
// joystick button 1 (bit 4, active low) is held. Without a joystick the
// byte stays 0: "held, unchanged", so only Ctrl fires.
void main_gun(Game& g) {
  Play& p = g.play;
  uint8_t& latch = g.input.asci[key::CTRL];
  const bool down = (p.jbutton & 16) == 0 || latch != 0;
  if (!down) {
    p.oldjbutton = 0;
    return;
  }
  if (p.jbutton == p.oldjbutton && latch == 0) return;
  latch = 0;
  p.oldjbutton = p.jbutton;
  mixingDemo(g.sound, 4);
  if (p.crtblkind == 1) volley(p);  // other gun kinds fire nothing
}

void draw(Game& g, int x, int y, int n) {
  if (n < 0 || n >= GRIM_COUNT) return;
  const uint8_t* s = g.res.grim[static_cast<size_t>(n)];
  if (s != nullptr) putico2(x, y, s, g.gfx.temp[0]);
}

bool off_margin(const MYBL& b) { return b.x < -20 || b.x > 660 || b.y < -20 || b.y > 500; }

}  // namespace

void makemybl(Game& g) {
  missiles(g.play);
  support_fans(g.play);
  main_gun(g);
}

void myblmove(Play& p) {
  Table<MYBL, 200>& bl = p.BL;
  for (int i = 0; i < bl.count; ++i) {
    MYBL& b = bl[i];
    switch (b.kind) {
      case 1:
      case 6:
      case 7:
      case 8:
      case 9: b.y += b.dy; break;
      case 5:
        b.x += b.dx;
        b.y += b.dy;
        break;
      default: break;
    }
  }
}

void checkmybl(Game& g, int rt2) {
  myblmove(g.play);
  Table<MYBL, 200>& bl = g.play.BL;
  bl.remove_if(off_margin);
  for (int i = 0; i < bl.count; ++i) {
    const MYBL& b = bl[i];
    if (b.kind == 1) draw(g, b.x, b.y, 63 + rt2 % 4);
    else if (b.kind == 5) draw(g, b.x, b.y, 124 + g.play.tcnt % 7);
    else if (b.kind == 9) draw(g, b.x, b.y, 148);
  }
}

}  // namespace vs
