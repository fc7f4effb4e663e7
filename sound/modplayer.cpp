/*
 * Loads a checked copy of a module into libxmp and adds its sound, tick by tick, to the mixer's
 * 32-bit accumulator. mod_load has to succeed before MusicStream::start, which rewinds the module;
 * add then renders ticks as it needs them. The stream borrows the module, so it must be stopped
 * before the module is destroyed.
 */
#include "sound/modplayer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sound/modcheck.h"

namespace vs {

sb_mod_file::sb_mod_file() : ctx(xmp_create_context()) {}

// Undoes the steps of mod_load in reverse. The two flags record how far loading got, so a load
// that failed halfway is released here as well.
sb_mod_file::~sb_mod_file() {
  if (!ctx) return;
  if (player_started) xmp_end_player(ctx);
  if (loaded) xmp_release_module(ctx);
  xmp_free_context(ctx);
}

ModLoadError mod_load(sb_mod_file& m, const uint8_t* bytes, size_t size, int rate) {
  if (!m.ctx) return ModLoadError::out_of_memory;
  const std::optional<std::vector<uint8_t>> safe = safe_mod_copy({bytes, size});
  if (!safe) return ModLoadError::bad_file;
  // Only libxmp's MOD loaders read the copy: the check above knows no other layout.
  xmp_test_info info;
  const long n = static_cast<long>(safe->size());
  if (xmp_test_module_from_memory(safe->data(), n, &info) != 0) return ModLoadError::bad_file;
  if (std::strcmp(info.type, "Amiga Protracker/Compatible") != 0 && std::strcmp(info.type, "Startrekker") != 0)
    return ModLoadError::bad_file;
  const int r = xmp_load_module_from_memory(m.ctx, safe->data(), n);
  if (r == -XMP_ERROR_SYSTEM && xmp_syserrno() == ENOMEM) return ModLoadError::out_of_memory;
  if (r != 0) return ModLoadError::bad_file;
  m.loaded = true;
  const int start = xmp_start_player(m.ctx, std::clamp(rate, XMP_MIN_SRATE, XMP_MAX_SRATE), 0);
  if (start == -XMP_ERROR_SYSTEM) return ModLoadError::out_of_memory;
  if (start != 0) return ModLoadError::bad_file;
  m.player_started = true;
  xmp_set_player(m.ctx, XMP_PLAYER_INTERP, XMP_INTERP_SPLINE);
  return ModLoadError::none;
}

void MusicStream::start(sb_mod_file* m) {
  mod_ = m;
  buf_ = nullptr;
  buf_frames_ = buf_at_ = 0;
  pos_ = row_ = 0;
  if (m) xmp_restart_module(m->ctx);  // order 0, row 0, initial speed; loop count cleared
}

void MusicStream::stop() {
  mod_ = nullptr;
  buf_ = nullptr;
  buf_frames_ = buf_at_ = 0;
}

// Renders the next tick. libxmp would wrap round to the start at the song's
// end and count a loop; that tick is dropped and the song has ended.
bool MusicStream::next_tick() {
  if (xmp_play_frame(mod_->ctx) != 0) return false;
  xmp_frame_info fi;
  xmp_get_frame_info(mod_->ctx, &fi);
  if (fi.loop_count > 0) return false;
  buf_ = static_cast<const int16_t*>(fi.buffer);
  // Four bytes to a stereo frame of 16-bit samples: 400 bytes are 100 frames.
  buf_frames_ = fi.buffer_size / 4;
  buf_at_ = 0;
  pos_ = fi.pos;
  row_ = fi.row;
  return true;
}

bool MusicStream::add(int32_t* acc, int n, int volume) {
  if (!mod_) return false;
  // A higher setting is quieter: each step above MUSIC_REFERENCE halves the samples, each step
  // below doubles them.
  const int v = std::clamp(volume, 0, 31);
  const int up = v < MUSIC_REFERENCE ? MUSIC_REFERENCE - v : 0;
  const int down = v > MUSIC_REFERENCE ? v - MUSIC_REFERENCE : 0;
  while (n > 0) {
    // Ticks and requests differ in length, so buf_at_ carries over between calls. With ticks of
    // 100 frames, a request for 256 takes 100, 100 and 56, and the next call begins with the
    // remaining 44.
    if (buf_at_ >= buf_frames_ && !next_tick()) {
      // What was already added to acc stays, and later calls return false until start is called
      // again.
      stop();
      return false;
    }
    const int take = std::min(n, buf_frames_ - buf_at_);
    const int16_t* src = buf_ + 2 * buf_at_;
    for (int i = 0; i < 2 * take; ++i) acc[i] += (static_cast<int32_t>(src[i]) * (1 << up)) >> down;
    acc += 2 * take;
    buf_at_ += take;
    n -= take;
  }
  return true;
}

}  // namespace vs
