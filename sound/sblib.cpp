/*
 * Carries out the library's operations by joining file reading, effect conversion and module
 * loading to one mixer and one output. Loaded effects and modules are owned by the library's
 * state, and callers hold plain pointers into it. Installing picks the rate, opens the output on
 * the mixer and makes playing possible; the play calls then only hand requests to the mixer.
 * Failures come back as a status or a null pointer, and install, load and conversion failures also
 * leave a text in the library's error fields.
 */
#include "sound/sblib.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "sound/audio_output.h"
#include "sound/mixer.h"
#include "sound/modplayer.h"
#include "sound/resample.h"
#include "sound/wav.h"
#include "sound/wav_writer.h"

namespace vs {

// Member order matters on destruction: the output goes before the mixer it renders from and the
// recording it writes to, because members are destroyed in reverse order.
struct SbState {
  SbState(std::atomic<int>& active, std::atomic<int>& volume) : mixer(active, volume) {}

  Mixer mixer;
  WavWriter record;
  std::unique_ptr<AudioOutput> output;
  std::vector<std::unique_ptr<sb_sample>> samples;
  std::vector<std::unique_ptr<sb_mod_file>> mods;
};

// The mixer is given references to the library's own atomics, so a volume the game writes needs no
// call to reach it.
SbLibrary::SbLibrary() : state(std::make_unique<SbState>(sb_mod_active, sb_mod_volume)) {}

// Stops the output while the mixer, effects and modules it may be reading still exist.
SbLibrary::~SbLibrary() { sb_uninstall_driver(*this); }

namespace {

// Taking the array by reference supplies its size; a text that is too long is cut to N - 1
// characters and still terminated.
template <size_t N>
void set_text(char (&dst)[N], const char* text) {
  std::snprintf(dst, N, "%s", text);
}

enum class ReadResult { ok, not_found, too_big };

// The most an effect or the module can hold: a module's largest form is
// about 5 MB (128 patterns of 32 channels, 31 samples of 128 KiB), and 8
// MiB of effect is twelve minutes at 11 kHz, where the game's cues last a
// second or two.
constexpr size_t SOUND_FILE_MOST = size_t{8} << 20;

// Anything but a regular file (a folder, a FIFO, a device) and a file that
// cannot be read count as missing; one past SOUND_FILE_MOST, or one that
// memory cannot hold, is refused as "Out of memory!".
ReadResult read_whole(const std::string& path, std::vector<unsigned char>& out) {
  // The detailed reason is dropped, since callers report only the library's fixed texts.
  std::string why;
  switch (read_whole_file(path, SOUND_FILE_MOST, out, why)) {
    case ReadStatus::ok: return ReadResult::ok;
    case ReadStatus::too_large: return ReadResult::too_big;
    case ReadStatus::out_of_memory: return ReadResult::too_big;  // the library's "Out of memory!"
    case ReadStatus::cannot_open:
    case ReadStatus::read_error: break;
  }
  return ReadResult::not_found;
}

// Each effect has its own heap object, so the returned pointer stays valid while the list grows.
// The data pointer is taken after the move, from the vector that will keep the bytes. Empty input
// gives an effect of length 0.
sb_sample* keep_sample(SbLibrary& lib, std::vector<unsigned char> pcm) {
  auto s = std::make_unique<sb_sample>();
  s->bytes = std::move(pcm);
  s->data = s->bytes.data();
  s->length = static_cast<int>(s->bytes.size());
  lib.state->samples.push_back(std::move(s));
  return lib.state->samples.back().get();
}

bool installed(const SbLibrary& lib) { return lib.state->output != nullptr; }

}  // namespace

// ---- driver ---------------------------------------------------------------

// BLASTER is not read: no card is programmed, so its port, interrupt and
// DMA settings would change nothing.
sb_status sb_install_driver(SbLibrary& lib, int wanted_rate) {
  SbState& st = *lib.state;
  sb_uninstall_driver(lib);
  const int lowest = std::max(lib.sb_lowest_rate, SB_MIN_RATE);
  // With the default lowest rate, 4000 becomes 5000 and 48000 becomes 45454. With a lowest rate of
  // 48000 both bounds are 48000, so every request runs at that; the inner max keeps the bounds of
  // clamp in order.
  const int rate = std::clamp(wanted_rate, lowest, std::max(lowest, SB_MAX_RATE));
  // The mixer is prepared before the output opens, because an SDL output may start calling it from
  // its own thread during open().
  st.mixer.reset();
  st.mixer.set_rate(rate);
  lib.sb_mod_active = 0;
  lib.sb_mod_volume = 7;
  WavWriter* record = st.record.is_open() ? &st.record : nullptr;
  auto out = lib.make_output ? lib.make_output(record) : nullptr;
  // On failure the new output is dropped and never stored, so the library counts as not installed.
  if (!out || !out->open(rate, st.mixer)) {
    set_text(lib.sb_driver_error, "General failure/No sound card detected.");
    return SB_FAILURE;
  }
  // Still in time: outputs write to the recording from end_frame() or close(), on this thread, and
  // neither has run yet.
  if (record) record->set_rate(rate);
  lib.sb_sample_frequency = rate;
  st.output = std::move(out);
  return SB_SUCCESS;
}

// The order matters: close() stops the mixing and may still write its last samples, so the
// recording is closed after it, and the mixer is reset once nothing renders from it. Without an
// output nothing happens, so repeated calls are harmless. Effects and modules stay loaded.
void sb_uninstall_driver(SbLibrary& lib) {
  SbState& st = *lib.state;
  if (!st.output) return;
  st.output->close();
  st.output.reset();
  st.record.close();
  st.mixer.reset();
  lib.sb_mod_active = 0;
}

void sb_end_frame(SbLibrary& lib) {
  // A paced output mixes only here, so effects and music stand still between calls.
  if (installed(lib)) lib.state->output->end_frame();
}

bool sb_record_to(SbLibrary& lib, const std::string& path, std::string* why) {
  return lib.state->record.open(path, why);
}

std::string sb_record_error(SbLibrary& lib) {
  OutputFile& f = lib.state->record.file();
  return f.failed() ? f.message() : lib.state->record.limit_reached();
}

bool sb_record_interrupted(SbLibrary& lib) { return lib.state->record.file().interrupted(); }

void sb_record_discard(SbLibrary& lib) { lib.state->record.discard(); }

void sb_record_start(SbLibrary& lib) { lib.state->record.file().start(); }

bool sb_record_shares(SbLibrary& lib, int fd) { return lib.state->record.file().shares(fd); }

// ---- effects --------------------------------------------------------------

sb_sample* sb_load_sample_memory(SbLibrary& lib, const unsigned char* bytes, size_t size, int format) {
  // Raw bytes are copied unchanged, with no header looked for.
  if (format == SB_FORMAT_RAW) return keep_sample(lib, std::vector<unsigned char>(bytes, bytes + size));
  if (format != SB_FORMAT_WAV) {  // VOC files are not read
    set_text(lib.sb_digi_error, "Invalid file format!");
    return nullptr;
  }
  WavResult w = read_wav(bytes, size);
  if (w.error == WavError::not_wav) {
    set_text(lib.sb_digi_error, "Not a valid .WAV file!");
    return nullptr;
  }
  if (w.error == WavError::invalid_format) {
    set_text(lib.sb_digi_error, "Invalid file format!");
    return nullptr;
  }
  return keep_sample(lib, std::move(w.pcm));
}

sb_sample* sb_load_sample(SbLibrary& lib, const std::string& file, int format) {
  std::vector<unsigned char> bytes;
  switch (read_whole(file, bytes)) {
    case ReadResult::not_found: set_text(lib.sb_digi_error, "File not found!"); return nullptr;
    case ReadResult::too_big: set_text(lib.sb_digi_error, "Out of memory!"); return nullptr;
    case ReadResult::ok: break;
  }
  return sb_load_sample_memory(lib, bytes.data(), bytes.size(), format);
}

sb_sample* sb_convert_frequency(SbLibrary& lib, sb_sample* s, int from_rate, int to_rate) {
  if (!s || from_rate <= 0 || to_rate <= 0) {
    set_text(lib.sb_digi_error, "Invalid file format!");
    return nullptr;
  }
  // Computed in floating point because the product can exceed an int: 1,000,000 samples times
  // 45454 is about 45 billion. Checking first refuses an oversized result before anything is
  // allocated.
  const double out_len = static_cast<double>(s->length) * to_rate / from_rate;
  if (out_len > static_cast<double>(MAX_FILE_BYTES)) {
    set_text(lib.sb_digi_error, "Out of memory!");
    return nullptr;
  }
  sb_sample* r = keep_sample(lib, resample_u8(s->data, static_cast<size_t>(s->length), from_rate, to_rate));
  r->left_volume = s->left_volume.load();
  r->right_volume = s->right_volume.load();
  r->callback = s->callback;
  return r;
}

sb_status sb_free_sample(SbLibrary& lib, sb_sample* s) {
  auto& all = lib.state->samples;
  // Looked up by address alone, so a null or unknown pointer is refused without being read.
  const auto it = std::find_if(all.begin(), all.end(), [s](const auto& p) { return p.get() == s; });
  if (!s || it == all.end()) return SB_BAD_POINTER;
  if (installed(lib)) {
    // The lock keeps the audio callback out while the mixer lets go of the effect; only then may
    // the erase below free its memory.
    lib.state->output->lock();
    lib.state->mixer.forget_sample(s);
    lib.state->output->unlock();
  }
  all.erase(it);
  return SB_SUCCESS;
}

sb_status sb_mix_sample(SbLibrary& lib, sb_sample* s) {
  if (!s) return SB_BAD_POINTER;
  if (!installed(lib)) return SB_FAILURE;
  return lib.state->mixer.post_mix(s);
}

sb_status sb_queue_sample(SbLibrary& lib, sb_sample* s) {
  if (!s) return SB_BAD_POINTER;
  if (!installed(lib)) return SB_FAILURE;
  return lib.state->mixer.post_queue(s);
}

// ---- music ----------------------------------------------------------------

sb_mod_file* sb_load_mod_memory(SbLibrary& lib, const unsigned char* bytes, size_t size) {
  auto m = std::make_unique<sb_mod_file>();
  // The module's player starts at the output rate, so install the driver before loading. If none
  // was ever installed, 5000 Hz is used.
  const int rate = lib.sb_sample_frequency > 0 ? lib.sb_sample_frequency : SB_MIN_RATE;
  switch (mod_load(*m, bytes, size, rate)) {
    case ModLoadError::bad_file: set_text(lib.sb_mod_error, "Bad .MOD file!"); return nullptr;
    case ModLoadError::out_of_memory: set_text(lib.sb_mod_error, "Out of memory!"); return nullptr;
    case ModLoadError::none: break;
  }
  lib.state->mods.push_back(std::move(m));
  return lib.state->mods.back().get();
}

sb_mod_file* sb_load_mod_file(SbLibrary& lib, const std::string& file) {
  std::vector<unsigned char> bytes;
  switch (read_whole(file, bytes)) {
    case ReadResult::not_found: set_text(lib.sb_mod_error, "File not found!"); return nullptr;
    case ReadResult::too_big: set_text(lib.sb_mod_error, "Out of memory!"); return nullptr;
    case ReadResult::ok: break;
  }
  return sb_load_mod_memory(lib, bytes.data(), bytes.size());
}

sb_status sb_free_mod_file(SbLibrary& lib, sb_mod_file* mod) {
  auto& all = lib.state->mods;
  const auto it = std::find_if(all.begin(), all.end(), [mod](const auto& p) { return p.get() == mod; });
  if (!mod || it == all.end()) return SB_BAD_POINTER;
  if (installed(lib)) {
    // Same order as for effects: the mixer forgets the module under the lock before it is
    // destroyed.
    lib.state->output->lock();
    lib.state->mixer.forget_mod(mod);
    lib.state->output->unlock();
  }
  all.erase(it);
  return SB_SUCCESS;
}

sb_status sb_mod_play(SbLibrary& lib, sb_mod_file* mod) {
  if (!mod) return SB_BAD_POINTER;
  if (!installed(lib)) return SB_FAILURE;
  // Success means only that the request was handed over, not that music is already sounding.
  lib.state->mixer.request_play(mod);
  return SB_SUCCESS;
}

// ---- snapshots ------------------------------------------------------------

int sb_queue_length(const SbLibrary& lib) { return lib.state->mixer.queue_length(); }
// The mixer lives as long as the library, so these snapshots need no installed output.
const sb_sample* sb_queue_head(const SbLibrary& lib) { return lib.state->mixer.queue_head(); }
int sb_voices_sounding(const SbLibrary& lib) { return lib.state->mixer.voices_sounding(); }
int sb_mod_position(const SbLibrary& lib) { return lib.state->mixer.music_position(); }
int sb_mod_row(const SbLibrary& lib) { return lib.state->mixer.music_row(); }
int sb_output_buffer_frames(const SbLibrary& lib) { return installed(lib) ? lib.state->output->buffer_frames() : 0; }

void sb_pause_output(SbLibrary& lib, bool held) {
  if (installed(lib)) lib.state->output->pause(held);
}

}  // namespace vs
