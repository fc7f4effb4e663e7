// Sound: the CPU cost of mixing (16 voices and the music), the start-up
// rate conversion, and how long a cue waits to be mixed on the SDL output.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "sound/audio_output.h"
#include "sound/mixer.h"
#include "sound/resample.h"
#include "sound/sblib.h"
#include "tests/sound_fixtures.h"

namespace {

using namespace vs;

// One mixing buffer of the SDL output at the given rate, with all 16
// voices and the music sounding: the work of one audio callback. The
// counter "load" is the share of the buffer's own duration spent mixing.
void BM_MixBuffer(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  std::atomic<int> active{0}, volume{7};
  Mixer mixer(active, volume);
  std::vector<uint8_t> pcm(static_cast<size_t>(rate) * 20);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(128 + (i * 7 % 64) - 32);
  std::vector<std::unique_ptr<sb_sample>> effects;
  for (int i = 0; i < SB_VOICES; ++i) {
    effects.push_back(std::make_unique<sb_sample>());
    effects.back()->data = pcm.data();
    effects.back()->length = static_cast<int>(pcm.size());
    mixer.post_mix(effects.back().get());
  }
  sb_mod_file song;
  const auto mod = test::mod_file(8, 64, 2048);
  mod_load(song, mod.data(), mod.size(), rate);
  mixer.request_play(&song);
  const int frames = sdl_buffer_frames(rate);
  std::vector<int16_t> out(2 * static_cast<size_t>(frames));
  long long mixed = 0;
  for (auto _ : state) {
    mixer.render(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
    mixed += frames;
    if (mixed > static_cast<long long>(rate) * 15) {  // keep every voice busy
      state.PauseTiming();
      mixer.reset();
      for (auto& e : effects) mixer.post_mix(e.get());
      mixer.request_play(&song);
      mixed = 0;
      state.ResumeTiming();
    }
  }
  state.counters["frames"] = frames;
  state.counters["cpu_per_audio_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * frames / rate,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBuffer)->Arg(5000)->Arg(22050)->Arg(45454);

// One second of an effect at 11000 Hz: a sawtooth over most of the range.
std::vector<uint8_t> one_second_effect() {
  std::vector<uint8_t> pcm(11000);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<uint8_t>(128 + (i * 13 % 200) - 100);
  return pcm;
}

// Start-up conversion of a one-second effect from 11000 Hz to 5000 Hz.
void BM_ResampleEffect(benchmark::State& state) {
  const std::vector<uint8_t> pcm = one_second_effect();
  for (auto _ : state) benchmark::DoNotOptimize(resample_u8(pcm.data(), pcm.size(), 11000, 5000));
}
BENCHMARK(BM_ResampleEffect)->Unit(benchmark::kMillisecond);

// The same with every tap computed from its distance (the reference form).
void BM_ResampleEffectDirect(benchmark::State& state) {
  const std::vector<uint8_t> pcm = one_second_effect();
  for (auto _ : state) benchmark::DoNotOptimize(resample_u8_direct(pcm.data(), pcm.size(), 11000, 5000));
}
BENCHMARK(BM_ResampleEffectDirect)->Unit(benchmark::kMillisecond);

// From sb_mix_sample on the game thread to the audio thread having mixed
// the effect, on SDL's dummy driver (which calls back once per buffer, as
// a device would). A real device adds its own buffer on top.
void BM_CueToMixed(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SbLibrary lib;
  lib.make_output = vs::make_device_output;
  if (sb_install_driver(lib, 60) != SB_SUCCESS) {
    state.SkipWithError("no SDL audio");
    return;
  }
  std::vector<uint8_t> pcm(20, 200);
  sb_sample* e = sb_load_sample_memory(lib, pcm.data(), pcm.size(), SB_FORMAT_RAW);
  for (auto _ : state) {
    while (sb_voices_sounding(lib) != 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::microseconds(rand() % 13000));  // any time in the period
    const auto t0 = std::chrono::steady_clock::now();
    sb_queue_sample(lib, e);
    while (sb_queue_length(lib) != 0) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["buffer_ms"] = 1000.0 * sb_output_buffer_frames(lib) / lib.sb_sample_frequency;
  sb_uninstall_driver(lib);
}
BENCHMARK(BM_CueToMixed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
