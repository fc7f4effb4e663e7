// The gameplay state: the records, their tables and every flag and counter
// that the play modules share. Initial values are those of a fresh program
// run; what a new game resets is done by the menu (shell/frontend.cpp).
#pragma once

#include <cstdint>

#include "game/table.h"

namespace vs {

struct MYSHIP {
  int x, y;
  int sx, sy, ex, ey;  // never read: collisions use offsets from x, y
  int cut, kind_gun, grade, kind_subship, numsubship;  // unused
};

struct SBSHIP {
  int x, y;
};

struct MYBL {  // one player shot
  int x, y;
  int kind;  // 1 main gun, 5 support-ship shot, 9 missile
  int bst;   // damage
  int dx, dy;
};

struct ENEMY {
  int x, y, kind, life, bkind, bst, mcnt, maxeblcnt, cmeblcnt, snapshot, ptstep, extra, ssflag;
};

struct EBILLET {  // an enemy bullet, or an item
  int x, y, dx, dy, kind, step, snshot;
};

struct COLE {  // an explosion or a spark
  int x, y, kind, snapshot, extra;
};

struct BOSS {
  int x, y, life, part;
};

struct Play {
  MYSHIP ms{};
  SBSHIP sbs[4]{};
  int myshipnum = 3;
  int playerdieflag = 0;
  int playerstartflag = 0;
  int fadeccnt = 0;
  int endflag = 0;
  int mapflag = 0;  // 0 map not started, 1 scrolling, 2 boss fight
  int bossdieflag = 0;
  uint32_t score = 0;
  int crtblkind = 1;
  int crtblpower = 1;
  int misnum = 0;
  int sbnum = 0;
  int crtsbskind = 0;
  int numspwp = 3;
  int spwpflag = 0, spwpcnt = 0;
  int makemislecnt = 0;
  int sbsblcnt[4]{};

  Table<MYBL, 200> BL;      // count is blcnt
  Table<ENEMY, 200> EN;     // encnt
  Table<EBILLET, 400> EBL;  // eblcnt
  Table<EBILLET, 30> ITM;   // itemnum
  Table<COLE, 300> CL;      // colcnt
  Table<COLE, 300> SCL;     // scolcnt
  BOSS bo[5]{};

  uint8_t jbutton = 0;
  uint8_t oldjbutton = 0;

  // map
  int tcnt = 0;
  int tspoint = 0;
  int map_top = 0;  // the ring row of temp[1] that holds the map picture's top row
  // enemy schedule
  int oldtime = 0;
  // boss and ending
  int bossflag = 0, bossmoveflag = 0, bmblf1 = 0, bmblc1 = 0;
  int elogoflag = 0, elogocnt = 0;
  // special weapon planes
  int dspxy[12][2]{};
};

}  // namespace vs
