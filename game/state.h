// The gameplay state: the records, their tables and every flag and counter
// that the play modules share. Initial values are those of a fresh program
// run; what a new game resets is done by the menu (shell/frontend.cpp).
#pragma once

#include <cstdint>

#include "game/table.h"

namespace vs {

// Every x, y below is the centre of the object's sprite in screen pixels
// (0, 0 the top left corner; y grows downwards).

struct MYSHIP {  // the player's ship
  int x, y;
  int sx, sy, ex, ey;                                  // a bounding box, never read: collisions use offsets from x, y
  int cut, kind_gun, grade, kind_subship, numsubship;  // unused: the globals below hold these
};

struct SBSHIP {  // a support ship's position
  int x, y;
};

struct MYBL {  // one player shot
  int x, y;
  int kind;  // 1 main gun, 5 support-ship shot, 9 missile
  int bst;   // damage: taken from the life of what it hits
  int dx;    // horizontal step per frame (kind 5 only)
  int dy;    // vertical step per frame; negative is up
};

struct ENEMY {
  int x, y;
  int kind;       // 1..54: the row of the per-kind tables; movement, sprite, hit box, fire
  int life;       // hit points left
  int bkind;      // EBILLET kind of its bullets; 0 for kinds that never fire
  int bst;        // 10 at spawn; never read
  int mcnt;       // fire timer: frames since the last shot
  int maxeblcnt;  // shots it may fire in its whole life
  int cmeblcnt;   // shots fired so far
  int snapshot;   // animation counter, or the direction index it is drawn with
  int ptstep;     // stage 0..3 of a multi-stage path (kinds 16-24, 39-44)
  int extra;      // 0 at spawn; never read
  int ssflag;     // swing of the three-piece enemies (kinds 30-38): 0 opening, 1 closing
};

struct EBILLET {  // an enemy bullet, or an item
  int x, y;
  // Bullets: steps per frame. Items: direction, non-zero right / down, 0 left / up.
  int dx, dy;
  int kind;    // bullets: 1 small, 2 large, 3 boss shot; items: 1 gun grade, 2 support ship, 3 missiles, 4 none
  int step;    // items: bounces off the edges so far; unused by bullets
  int snshot;  // animation frame (boss shots 0..5, items' counter)
};

struct COLE {  // an explosion or a spark
  int x, y;
  int kind;      // 1 for explosions; not read by the drawing
  int snapshot;  // frame of the animation, from 0
  int extra;     // unused
};

struct BOSS {  // one part of the boss; bo[0] is the body
  int x, y;
  int life;  // hit points; 6000 when full
  int part;  // unused
};

struct Play {
  MYSHIP ms{};
  SBSHIP sbs[4]{};          // the first sbnum are live
  int myshipnum = 3;        // spare ships; a hit at 0 ends the game
  int playerdieflag = 0;    // 1 while the death fade-out runs
  int playerstartflag = 0;  // 1 while a start or respawn fade-in runs (the ship cannot be hit)
  int fadeccnt = 0;         // brightness in percent during the fades
  int endflag = 0;          // 1 from the fatal hit until the game-over picture is left
  int mapflag = 0;          // 0 map not started, 1 scrolling, 2 boss fight
  int bossdieflag = 0;      // 1 from the boss's destruction until the ending count completes
  uint32_t score = 0;
  int crtblkind = 1;              // kind of the main gun; only kind 1 fires
  int crtblpower = 1;             // grade of the main gun 1..8: shots per volley
  int misnum = 0;                 // missile pairs 0..4
  int sbnum = 0;                  // live support ships 0..4
  int crtsbskind = 0;             // kind of the support ships: sprite and shot pattern
  int numspwp = 3;                // special weapons in stock
  int spwpflag = 0, spwpcnt = 0;  // a special weapon strike runs; its frame count
  int makemislecnt = 0;           // missile timer
  int sbsblcnt[4]{};              // support-ship shot timer (only [0] is used)

  Table<MYBL, 200> BL;      // count is blcnt
  Table<ENEMY, 200> EN;     // encnt
  Table<EBILLET, 400> EBL;  // eblcnt
  Table<EBILLET, 30> ITM;   // itemnum
  Table<COLE, 300> CL;      // colcnt: explosions
  Table<COLE, 300> SCL;     // scolcnt: small hit sparks
  BOSS bo[5]{};             // the boss's parts

  uint8_t jbutton = 0;     // joystick button bits of this frame (0 without a joystick)
  uint8_t oldjbutton = 0;  // jbutton at the gun's last volley

  // map
  int tcnt = 0;     // frames of scrolling in this stage; also an animation clock
  int tspoint = 0;  // rt2 when the scroll started: the schedule's slot is rt2 - tspoint
  int map_top = 0;  // the ring row of temp[1] that holds the map picture's top row
  // enemy schedule
  int oldtime = 0;  // rt2 at the last spawn (one spawn per half second)
  // boss and ending
  int bossflag = 0;      // 0 not yet placed, 1 entering, 2 fighting
  int bossmoveflag = 0;  // sweep direction: 0 left, 1 right
  int bmblf1 = 0;        // fire phase: 0 sweep (aimed shots), 1 volley (standing, twin shots)
  int bmblc1 = 0;        // fire-cycle counter 0..80
  int elogoflag = 0;     // hundreds of frames of the ending count, 0..10
  int elogocnt = 0;      // frames in the current hundred, 0..99
  // special weapon planes
  int dspxy[12][2]{};  // the planes' points during a strike
};

}  // namespace vs
