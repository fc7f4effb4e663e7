// One frame of play and the life cycle of a game: the controls, the follow
// chain of the support ships, the fades at a start, death and respawn, the
// game-over display and the Esc exit.
#include "game/frame.h"

#include <cstring>
#include <vector>

#include "game/boss.h"
#include "game/collisions.h"
#include "game/enemies.h"
#include "game/enemyfire.h"
#include "game/items.h"
#include "game/map.h"
#include "game/ship.h"
#include "game/shots.h"
#include "game/world.h"
#include "platform/joystick.h"
#include "platform/scancodes.h"
#include "platform/video.h"
#include "render/pcx.h"
#include "sound/sound.h"

namespace vs {

namespace {

// The palette of a PCX file kept in memory since start-up. The loader has
// checked its length; an empty one (a test world) leaves the palette alone.
void load_palette(Game& g, const std::vector<uint8_t>& pcx) {
  if (pcx.size() >= static_cast<size_t>(PCX_MIN_FILE)) readpal(pcx, g.video.pallet);
}

// ---------------------------------------------------------------------------
// Movement. Each active row moves the ship (when its bound allows) and then
// pulls the followers one after the other, whether or not the ship moved.
enum class Axis { X, Y };

int& coord(SBSHIP& s, Axis a) { return a == Axis::X ? s.x : s.y; }
int& coord(MYSHIP& s, Axis a) { return a == Axis::X ? s.x : s.y; }

// dir -1 pulls left or up, +1 right or down. Followers always step 16.
void follow(Play& p, Axis a, int dir) {
  int& first = coord(p.sbs[0], a);
  if (dir * (coord(p.ms, a) - first) > 50) first += 16 * dir;
  for (int n = 1; n < 4; ++n) {
    int& f = coord(p.sbs[n], a);
    if (dir * (coord(p.sbs[n - 1], a) - f) > 40) f += 16 * dir;
  }
}

struct MoveRow {
  Axis axis;
  int dir;    // -1 left/up, +1 right/down
  int bound;  // ship may step while  > bound (dir -1)  or  <= bound (dir +1)
  int step;
};

// The keyboard and the joystick keep their own bounds and vertical steps.
// clang-format off
//                                 axis     dir  bound step
constexpr MoveRow key_left     = {Axis::X, -1,    0, 16};
constexpr MoveRow key_right    = {Axis::X, +1,  618, 16};
constexpr MoveRow key_up       = {Axis::Y, -1,    0, 16};
constexpr MoveRow key_down     = {Axis::Y, +1,  478, 16};
constexpr MoveRow joy_left     = {Axis::X, -1,    0, 16};
constexpr MoveRow joy_right    = {Axis::X, +1,  629, 16};
constexpr MoveRow joy_up       = {Axis::Y, -1,    0, 12};
constexpr MoveRow joy_down     = {Axis::Y, +1,  469, 12};
// clang-format on

// The bound is tested before the step, so a step may carry the ship past it.
void apply(Play& p, const MoveRow& r) {
  int& c = coord(p.ms, r.axis);
  const bool may = r.dir < 0 ? c > r.bound : c <= r.bound;
  if (may) c += r.dir * r.step;
  follow(p, r.axis, r.dir);
}

void keyboard_movement(Game& g) {
  const uint8_t* scan = g.input.scan;
  Play& p = g.play;
  if (scan[key::LEFT]) apply(p, key_left);
  if (scan[key::RIGHT]) apply(p, key_right);
  if (scan[key::UP]) apply(p, key_up);
  if (scan[key::DOWN]) apply(p, key_down);
}

// Counts of 9 or less are one end of an axis, above 40 the other.
void joystick_movement(Game& g) {
  Play& p = g.play;
  p.jbutton = joy_button(g.dev);
  int vx = 0, vy = 0;
  getjoy1xy(g.dev, &vx, &vy);
  if (vx <= 9) apply(p, joy_left);
  if (vx > 40) apply(p, joy_right);
  if (vy <= 9) apply(p, joy_up);
  if (vy > 40) apply(p, joy_down);
}

// ---------------------------------------------------------------------------
void respawn(Play& p) {
  p.ms.x = 320;
  p.ms.y = 400;
  p.crtblpower = p.crtblpower > 2 ? p.crtblpower - 2 : 1;
  if (p.misnum > 0) --p.misnum;
  p.sbnum = 0;
  p.playerstartflag = 1;
  p.playerdieflag = 0;
  p.numspwp = 3;  // refilled, not added to
  p.fadeccnt = 0;
  p.spwpflag = 1;  // a free strike clears the screen for the returning ship
}

// Back to the menu: the standard palette, and the gun grade when leaving
// a game over. Nothing else is reset here; the next new game does that.
int leave(Game& g) {
  Play& p = g.play;
  if (p.endflag) {
    p.endflag = 0;
    p.crtblpower = 1;
  }
  load_palette(g, g.res.gpicspcx);
  setpal(g.video);
  p.fadeccnt = 0;
  return SCREEN_DONE;
}

// The modules of a frame while the ship is alive and the game is not over.
void player_modules(Game& g, int rt2) {
  makemybl(g);
  checkmybl(g, rt2);
  collcheck(g);
  showitem(g);
  showsbship(g);
  showmyship(g, rt2);
  makeebl(g.play);
  checkebl(g);
  spwpmanage(g);
}

}  // namespace

void fadeout(Game& g) {
  Play& p = g.play;
  if (p.fadeccnt > 0) p.fadeccnt -= 2;
  else respawn(p);
  fade(g.video, p.fadeccnt);
}

void fadein(Game& g) {
  Play& p = g.play;
  if (p.fadeccnt <= 99) {
    ++p.fadeccnt;
  } else {
    p.playerstartflag = 0;
    p.fadeccnt = 100;
  }
  fade(g.video, p.fadeccnt);
}

int gameover(Game& g) {
  Play& p = g.play;
  // Once the fade-out has ended, the picture covers the whole scene.
  if (p.playerdieflag == 0) std::memcpy(g.gfx.temp[0].data(), g.gfx.temp[7].data(), BUF_SIZE);
  // The fade-out, then the respawn fade-in of the picture, own the palette;
  // only once both are over does the picture wait for Space.
  if (p.playerdieflag || p.playerstartflag) return 0;
  setpal(g.video);
  if (g.input.scan[key::SPACE]) return leave(g);
  return 0;
}

int game(Game& g, int rt2) {
  Play& p = g.play;
  if (g.sound.musicflag != 0) set_music(g.sound, true);  // restarts the song when it ends
  if (g.input.asci[key::ESC]) {
    g.input.asci[key::ESC] = 0;
    return leave(g);
  }
  keyboard_movement(g);
  if (g.input.joystickflag) joystick_movement(g);
  if (p.playerdieflag) fadeout(g);
  // After fadeout(): the frame that respawns also takes the first fade-in step.
  if (p.playerstartflag) fadein(g);

  // Drawing order from here on: later calls draw over earlier ones.
  mapscroll(g, rt2);
  if (p.mapflag == 1) {
    makeenemy(p, rt2);
  } else if (p.mapflag == 2) {
    bossmanage1(g);
    bosscollcheck(g);
  }
  checkenemy(g);
  showmsnum(g);
  if (p.endflag) {
    if (gameover(g) == SCREEN_DONE) return SCREEN_DONE;
  } else {
    show_spwp(g);
    if (p.playerdieflag == 0) player_modules(g, rt2);
    showcolide(g);
    showscore(g);
  }
  itemcollcheck(g);  // every frame: also while dying and in the game over
  if (p.bossdieflag) elogo(p);
  return 0;
}

}  // namespace vs
