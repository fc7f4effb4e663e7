// Helpers of the collision, item and boss tests: the cues of a frame and
// a game-over picture to load (the record builders are in fixtures.h).
#pragma once

#include <cstdint>
#include <vector>

#include "fixtures.h"

namespace vs::test {

// Silent effects in the cue slots, so that cues reach the (uninstalled)
// sound library and are counted.
inline void give_silent_effects(Game& g) {
  static sb_sample effects[6];
  for (size_t i = 0; i < 6; ++i) g.sound.smpl[i] = &effects[i];
}

inline std::vector<int> cues(const Game& g) {
  return std::vector<int>(g.sound.cues.begin(), g.sound.cues.begin() + g.sound.cuecount);
}

// A stand-in "go1.pcx" whose palette is all level 63, for the game-over
// palette loads.
inline void give_gameover_picture(Game& g) {
  g.res.go1pcx.assign(128 + 1 + 768, 0);
  g.res.go1pcx[128] = 0x0c;
  for (size_t i = 129; i < g.res.go1pcx.size(); ++i) g.res.go1pcx[i] = 0xfc;
}

inline uint8_t pixel(const Game& g, int x, int y) { return g.gfx.temp[0][static_cast<size_t>(y * SCREEN_W + x)]; }

// The colours that the fixture gives grim[i] and pics[i].
inline uint8_t grim_color(int i) { return static_cast<uint8_t>(1 + i % 255); }
inline uint8_t pics_color(int i) { return static_cast<uint8_t>(200 + i % 50); }

}  // namespace vs::test
