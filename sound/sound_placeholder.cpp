// Placeholder until the sound library lands: nothing is heard.
#include "sound/sound.h"

namespace vs {

bool sound_startup(Sound& s, const SoundConfig&) {
  s.sb.sb_sample_frequency = 5000;
  s.sb.sb_mod_active = 0;
  s.sb.sb_mod_volume = 7;
  return true;
}
void sound_shutdown(Sound&) {}
void sound_end_frame(Sound&) {}

void mixingDemo(Sound& s, int num) {
  if (s.effectflag == 0) return;
  if (s.cuecount < static_cast<int>(s.cues.size())) s.cues[static_cast<size_t>(s.cuecount++)] = static_cast<uint8_t>(num);
}
void modDemo(Sound& s) {
  if (s.sb.sb_mod_active == 0) s.sb.sb_mod_active = 1;
}

}  // namespace vs
