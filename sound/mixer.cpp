#include "sound/mixer.h"

#include <algorithm>

namespace vs {

Mixer::Mixer(std::atomic<int>& mod_active, std::atomic<int>& mod_volume)
    : mod_active_(mod_active), mod_volume_(mod_volume) {}

// ---- game thread ----------------------------------------------------------

sb_status Mixer::post_mix(sb_sample* s) { return commands_.push({Command::mix, s}) ? SB_SUCCESS : SB_BUSY; }

sb_status Mixer::post_queue(sb_sample* s) {
  // Only this thread raises the count, so the test cannot be overtaken.
  if (queue_len_.load() >= SB_QUEUE_LENGTH) return SB_BUSY;
  queue_len_.fetch_add(1);
  if (!commands_.push({Command::queue, s})) {
    queue_len_.fetch_sub(1);
    return SB_BUSY;
  }
  return SB_SUCCESS;
}

// The request is published before sb_mod_active becomes 1, so a mix that
// sees the 1 also sees the request.
void Mixer::request_play(sb_mod_file* m) {
  requested_mod_.store(m);
  play_requests_.fetch_add(1);
  mod_active_.store(1);
}

void Mixer::forget_sample(const sb_sample* s) {
  take_commands();
  for (Voice& v : voices_)
    if (v.s == s) v = {};
  // Rebuild the queue without s; a removed head lets the next one start.
  std::array<sb_sample*, SB_QUEUE_LENGTH> kept{};
  int n = 0;
  for (int i = 0; i < q_count_; ++i) {
    sb_sample* q = queue_[static_cast<size_t>((q_first_ + i) % SB_QUEUE_LENGTH)];
    if (q != s) kept[static_cast<size_t>(n++)] = q;
  }
  const bool head_gone = q_count_ > 0 && queue_[static_cast<size_t>(q_first_)] == s;
  queue_len_.fetch_sub(q_count_ - n);
  queue_ = kept;
  q_first_ = 0;
  q_count_ = n;
  if (head_gone) {
    head_voice_ = -1;
    if (q_count_ > 0) {
      head_voice_ = start_voice(queue_[0]);
      head_serial_ = voices_[static_cast<size_t>(head_voice_)].serial;
    }
  }
  publish();
}

void Mixer::forget_mod(const sb_mod_file* m) {
  sb_mod_file* expected = const_cast<sb_mod_file*>(m);
  requested_mod_.compare_exchange_strong(expected, nullptr);
  if (music_.module() == m) music_.stop();
}

void Mixer::reset() {
  Command c;
  while (commands_.pop(c)) {
  }
  voices_ = {};
  queue_ = {};
  q_first_ = q_count_ = 0;
  head_voice_ = -1;
  queue_len_.store(0);
  requested_mod_.store(nullptr);
  plays_seen_ = play_requests_.load();
  music_.stop();
  limiter_.reset();
  publish();
}

void Mixer::set_rate(int rate) { limiter_.set_rate(rate); }

// ---- audio thread ---------------------------------------------------------

void Mixer::take_play_request() {
  const uint32_t n = play_requests_.load();
  if (n == plays_seen_) return;
  plays_seen_ = n;
  music_.start(requested_mod_.load());
}

void Mixer::take_commands() {
  Command c;
  while (commands_.pop(c)) {
    if (c.kind == Command::mix) start_voice(c.s);
    else enqueue(c.s);
  }
}

// A free voice, or the one started earliest when all 16 sound.
int Mixer::start_voice(const sb_sample* s) {
  int slot = 0;
  for (int i = 0; i < SB_VOICES; ++i) {
    const Voice& v = voices_[static_cast<size_t>(i)];
    if (!v.s) {
      slot = i;
      break;
    }
    if (v.serial < voices_[static_cast<size_t>(slot)].serial) slot = i;
  }
  voices_[static_cast<size_t>(slot)] = {s, 0, next_serial_++};
  return slot;
}

void Mixer::enqueue(sb_sample* s) {
  if (q_count_ >= SB_QUEUE_LENGTH) {  // cannot happen: the game side counted first
    queue_len_.fetch_sub(1);
    return;
  }
  queue_[static_cast<size_t>((q_first_ + q_count_) % SB_QUEUE_LENGTH)] = s;
  if (++q_count_ == 1) {
    head_voice_ = start_voice(s);
    head_serial_ = voices_[static_cast<size_t>(head_voice_)].serial;
  }
}

// The head's voice is gone when it ran out or was cut for a newer effect.
bool Mixer::head_sounding() const {
  if (head_voice_ < 0) return false;
  const Voice& v = voices_[static_cast<size_t>(head_voice_)];
  return v.s && v.serial == head_serial_;
}

int Mixer::head_remaining() const {
  const Voice& v = voices_[static_cast<size_t>(head_voice_)];
  return v.s->length - v.pos;
}

void Mixer::advance_queue() {
  while (q_count_ > 0 && !(head_sounding() && head_remaining() > 0)) {
    if (head_sounding()) voices_[static_cast<size_t>(head_voice_)] = {};  // an empty effect
    q_first_ = (q_first_ + 1) % SB_QUEUE_LENGTH;
    --q_count_;
    queue_len_.fetch_sub(1);
    head_voice_ = -1;
    if (q_count_ > 0) {
      head_voice_ = start_voice(queue_[static_cast<size_t>(q_first_)]);
      head_serial_ = voices_[static_cast<size_t>(head_voice_)].serial;
    }
  }
}

void Mixer::mix_voices(int32_t* acc, int n) {
  for (Voice& v : voices_) {
    if (!v.s) continue;
    // Volumes are read live: a cue rewrites them for every copy sounding.
    // At 32 an effect fills half the 16-bit range, so the doubled copy of
    // every cue with an idle queue still fits.
    const int32_t lv = EFFECT_GAIN * std::clamp(v.s->left_volume.load(std::memory_order_relaxed), 0, SB_MAX_VOLUME);
    const int32_t rv = EFFECT_GAIN * std::clamp(v.s->right_volume.load(std::memory_order_relaxed), 0, SB_MAX_VOLUME);
    const int take = std::min(n, v.s->length - v.pos);
    const unsigned char* src = v.s->data + v.pos;
    for (int i = 0; i < take; ++i) {
      const int32_t x = static_cast<int32_t>(src[i]) - 128;
      acc[2 * i] += x * lv;
      acc[2 * i + 1] += x * rv;
    }
    v.pos += take;
    if (v.pos >= v.s->length) {
      if (v.s->callback) v.s->callback();
      v.s = nullptr;
    }
  }
}

// The song ended, or the game set the flag with nothing to play. A play
// request that arrived meanwhile keeps the flag up for the next buffer.
void Mixer::end_music() {
  int one = 1;
  if (mod_active_.compare_exchange_strong(one, 0) && play_requests_.load() != plays_seen_) mod_active_.store(1);
}

void Mixer::render(int16_t* out, int frames) {
  bool music_on = mod_active_.load() != 0;  // read before the request: see request_play
  take_play_request();
  take_commands();
  const int volume = mod_volume_.load();
  int done = 0;
  while (done < frames) {
    advance_queue();
    int n = std::min(frames - done, CHUNK);
    if (q_count_ > 0) n = std::min(n, head_remaining());  // the next queued effect starts on time
    std::fill(acc_.begin(), acc_.begin() + 2 * n, 0);
    mix_voices(acc_.data(), n);
    if (music_on && !music_.add(acc_.data(), n, volume)) {
      end_music();
      music_on = false;
    }
    limiter_.apply(acc_.data(), out + 2 * done, n);
    done += n;
  }
  advance_queue();
  publish();
}

void Mixer::publish() {
  shown_head_.store(q_count_ > 0 ? queue_[static_cast<size_t>(q_first_)] : nullptr);
  int n = 0;
  for (const Voice& v : voices_) n += v.s != nullptr;
  shown_voices_.store(n);
  shown_pos_.store(music_.position());
  shown_row_.store(music_.row());
}

}  // namespace vs
