// Module music through libxmp: loading, and the stream the mixer pulls
// music from on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include <xmp.h>

#include "sound/sblib.h"

namespace vs {

struct sb_mod_file {
  sb_mod_file();
  ~sb_mod_file();
  sb_mod_file(const sb_mod_file&) = delete;
  sb_mod_file& operator=(const sb_mod_file&) = delete;

  xmp_context ctx = nullptr;
  bool loaded = false;
  bool player_started = false;
};

enum class ModLoadError { none, bad_file, out_of_memory };

// Loads a module from bytes and starts its player at `rate` (libxmp renders
// at the library's output rate, 16-bit stereo, spline interpolation, no
// looping inside: the stream reports the song's end instead).
ModLoadError mod_load(sb_mod_file& m, const uint8_t* bytes, size_t size, int rate);

// The music as the mixer sees it. Audio thread only.
class MusicStream {
public:
  // From the first order position, first row, at the module's first speed.
  void start(sb_mod_file* m);
  void stop();
  bool playing() const { return mod_ != nullptr; }
  const sb_mod_file* module() const { return mod_; }
  int position() const { return pos_; }
  int row() const { return row_; }

  // Adds n stereo frames, attenuated by 2^volume against the reference
  // level, into acc. Returns false when the song ended within them (the
  // rest stays silent and the stream stops).
  bool add(int32_t* acc, int n, int volume);

private:
  bool next_tick();

  sb_mod_file* mod_ = nullptr;
  const int16_t* buf_ = nullptr;  // libxmp's buffer of the current tick
  int buf_frames_ = 0;
  int buf_at_ = 0;
  int pos_ = 0, row_ = 0;
};

// Music at sb_mod_volume v is libxmp's own level times 2^(MUSIC_REFERENCE - v):
// 7, the library's default, plays at a quarter of libxmp's level, which sits a
// little under a full-level effect; each step halves or doubles it.
constexpr int MUSIC_REFERENCE = 5;

}  // namespace vs
