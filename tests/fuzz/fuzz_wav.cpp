// An effect file: the WAV reader, then the conversion to two output rates
// as start-up does it (5000 Hz, the game's, and a rate above the source).
#include "sound/sblib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vs::SbLibrary lib;
  vs::sb_sample* s = vs::sb_load_sample_memory(lib, data, size, vs::SB_FORMAT_WAV);
  if (s == nullptr) return 0;
  for (const int rate : {5000, 22050}) {
    vs::sb_sample* c = vs::sb_convert_frequency(lib, s, 11000, rate);
    if (c != nullptr) vs::sb_free_sample(lib, c);
  }
  vs::sb_free_sample(lib, s);
  return 0;
}
