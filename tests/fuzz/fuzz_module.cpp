// The module path as the game takes it: the library's load (the structural
// check, then libxmp), then the music stream the mixer pulls from, played
// from the start for up to a minute of song or to its end.
#include <vector>

#include "sound/modplayer.h"
#include "sound/sblib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vs::sb_mod_file m;
  if (vs::mod_load(m, data, size, 5000) != vs::ModLoadError::none) return 0;
  vs::MusicStream music;
  music.start(&m);
  std::vector<int32_t> acc(2 * 500);
  for (int block = 0; block < 600 && music.add(acc.data(), 500, 7); ++block) {
  }
  return 0;
}
