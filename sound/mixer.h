// The effect mixer: 16 voices, the 16-entry play queue and the music,
// mixed into 16-bit stereo.
//
// The game thread never touches the mixer's working state: it posts
// commands through a lock-free ring (effects) and a mailbox (module start),
// and the audio thread takes them at the start of every buffer it mixes.
// The few values the game reads back (queue length, voices sounding,
// music position) are atomics the audio thread keeps up to date. Only
// freeing an effect or a module while the output runs stops the audio
// thread for a moment (the output's lock), so that nothing still points
// at it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "sound/audio_output.h"
#include "sound/limiter.h"
#include "sound/modplayer.h"
#include "sound/sblib.h"
#include "sound/spsc_ring.h"

namespace vs {

class Mixer final : public AudioSource {
public:
  Mixer(std::atomic<int>& mod_active, std::atomic<int>& mod_volume);

  // Game thread.
  sb_status post_mix(sb_sample* s);
  sb_status post_queue(sb_sample* s);
  void request_play(sb_mod_file* m);

  // Game thread, while the audio thread is held (or absent): take the
  // pending commands and drop every reference to s or m.
  void forget_sample(const sb_sample* s);
  void forget_mod(const sb_mod_file* m);
  // Silence: no voices, empty queue, no music, no pending commands.
  void reset();
  // Before the output opens: the rate it will pull at.
  void set_rate(int rate);

  // Audio thread: mix `frames` stereo frames into out (interleaved L, R).
  void render(int16_t* out, int frames) override;

  // Snapshots for the game thread and the tests.
  int queue_length() const { return queue_len_.load(); }
  const sb_sample* queue_head() const { return shown_head_.load(); }
  int voices_sounding() const { return shown_voices_.load(); }
  int music_position() const { return shown_pos_.load(); }
  int music_row() const { return shown_row_.load(); }

private:
  struct Voice {
    const sb_sample* s = nullptr;
    int pos = 0;
    uint64_t serial = 0;  // start order: the smallest is cut first
  };
  struct Command {
    enum Kind : uint8_t { mix, queue } kind = mix;
    sb_sample* s = nullptr;
  };
  static constexpr int CHUNK = 256;      // frames mixed per pass
  static constexpr int EFFECT_GAIN = 2;  // 8-bit sample x at volume v gives x * v * 2:
  // a doubled cue at the loudest setting (54) still fits the 16-bit range

  void take_commands();
  void take_play_request();
  int start_voice(const sb_sample* s);
  void enqueue(sb_sample* s);
  void advance_queue();
  bool head_sounding() const;
  int head_remaining() const;
  void mix_voices(int32_t* acc, int n);
  void end_music();
  void publish();

  std::atomic<int>& mod_active_;
  std::atomic<int>& mod_volume_;

  // Game to audio.
  SpscRing<Command, 1024> commands_;
  std::atomic<int> queue_len_{0};  // raised by the game, lowered by the audio thread
  std::atomic<sb_mod_file*> requested_mod_{nullptr};
  std::atomic<uint32_t> play_requests_{0};

  // Audio thread's own.
  std::array<Voice, SB_VOICES> voices_{};
  uint64_t next_serial_ = 1;
  std::array<sb_sample*, SB_QUEUE_LENGTH> queue_{};
  int q_first_ = 0, q_count_ = 0;
  int head_voice_ = -1;  // voice playing the queue head
  uint64_t head_serial_ = 0;
  uint32_t plays_seen_ = 0;
  MusicStream music_;
  std::array<int32_t, 2 * CHUNK> acc_{};
  Limiter limiter_;  // where the sum leaves the 16-bit range

  // Audio to game.
  std::atomic<const sb_sample*> shown_head_{nullptr};
  std::atomic<int> shown_voices_{0};
  std::atomic<int> shown_pos_{0};
  std::atomic<int> shown_row_{0};
};

}  // namespace vs
