// Placeholder of the sound library until the real one lands: the globals
// the game reads and writes, and the record types it holds pointers to.
#pragma once

#include <atomic>

namespace vs {

struct sb_sample {
  unsigned char* data = nullptr;
  int length = 0, stereo = 0, bits = 8;
  int left_volume = 32, right_volume = 32;
  void (*callback)() = nullptr;
};
struct sb_mod_file {};

struct SbLibrary {
  int sb_sample_frequency = 0;
  std::atomic<int> sb_mod_active{0};
  std::atomic<int> sb_mod_volume{7};
};

}  // namespace vs
