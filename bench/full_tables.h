// Every gameplay table filled to its capacity, spread over the screen with
// every drawn kind: the load of the worst play frames.
#pragma once

#include "game/state.h"

namespace vs::bench {

struct FullTables {
  int enemy_life = 100;         // high enough that no shot ends an enemy in the timed frames
  bool playing_frames = false;  // explosions and sparks at different frames of their runs
};

inline void fill_tables(Play& p, FullTables how = {}) {
  constexpr int kinds[] = {1, 5, 9, 11, 14, 17, 21, 26, 28, 31, 35, 40, 43, 50, 52};
  for (int i = 0; !p.EN.full(); ++i) {
    ENEMY e{};
    e.kind = kinds[i % 15];
    e.x = 20 + (i * 37) % 600;
    e.y = 20 + (i * 53) % 440;
    e.life = how.enemy_life;
    e.bkind = 1;
    e.maxeblcnt = 1000;
    e.mcnt = 100;
    p.EN.append(e);
  }
  for (int i = 0; !p.BL.full(); ++i)
    p.BL.append(MYBL{(i * 29) % 640, 40 + (i * 41) % 440, i % 3 == 0 ? 5 : 1, 5, 0, -1});
  for (int i = 0; !p.EBL.full(); ++i) {
    EBILLET b{};
    b.x = (i * 31) % 640, b.y = (i * 43) % 480, b.kind = 1 + i % 3, b.dx = 1;
    p.EBL.append(b);
  }
  for (int i = 0; !p.ITM.full(); ++i) p.ITM.append(EBILLET{(i * 61) % 640, (i * 67) % 480, 0, 1, 1 + i % 3, 0, 0});
  for (int i = 0; !p.CL.full(); ++i)
    p.CL.append(COLE{(i * 71) % 640, (i * 73) % 480, 1, how.playing_frames ? i % 8 : 0, 0});
  for (int i = 0; !p.SCL.full(); ++i)
    p.SCL.append(COLE{(i * 79) % 640, (i * 83) % 480, how.playing_frames ? 0 : 1, how.playing_frames ? i % 4 : 0, 0});
}

}  // namespace vs::bench
