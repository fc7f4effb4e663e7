// No heap allocation in the frame loop: whole headless sessions on the
// free data pack, with a trace and the sound written out, counted by an
// allocator of this program's own. Its own executable, since it replaces
// malloc for everything linked into it (operator new included).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/session.h"

extern "C" {
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);
void* __libc_memalign(size_t align, size_t n);
void __libc_free(void* p);
}

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
void count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(size_t n) {
  count();
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  count();
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  count();
  return __libc_realloc(p, n);
}
void* aligned_alloc(size_t align, size_t n) {
  count();
  return __libc_memalign(align, n);
}
void* memalign(size_t align, size_t n) {
  count();
  return __libc_memalign(align, n);
}
int posix_memalign(void** out, size_t align, size_t n) {
  count();
  *out = __libc_memalign(align, n);
  return *out ? 0 : ENOMEM;
}
void free(void* p) { __libc_free(p); }
}

namespace vs {
namespace {

namespace fs = std::filesystem;

std::string pack() {
  static const std::string dir = [] {
    const fs::path d = fs::temp_directory_path() / ("vshoot-allocs-" + std::to_string(getpid()));
    fs::create_directories(d);
    const std::string cmd = std::string(VSHOOT_BINARY_DIR) + "/mkdata " + d.string() + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 ? d.string() : std::string();
  }();
  return dir;
}

// Allocations made by the frames of one replay (start-up and shut-down
// may allocate; the frames between them may not).
long frame_allocations(const std::string& replay) {
  Options o;
  o.headless = true;
  o.data = pack();
  o.replay = std::string(VSHOOT_SOURCE_DIR) + "/tests/replays/" + replay + ".replay";
  o.trace = pack() + "/" + replay + ".trace";
  o.audio_out = pack() + "/" + replay + ".wav";
  o.frames = 4000;
  Session s(o);
  if (s.startup() != 0) return -1;
  allocations = 0;
  counting = true;
  while (s.frame()) {
  }
  counting = false;
  s.shutdown();
  return allocations.load();
}

TEST(FrameAllocations, NoneInAWholeStageNorInTheFrontEnd) {
  ASSERT_FALSE(pack().empty()) << "mkdata could not write the free data pack";
  // Play, deaths, the game over and the boss; the story and the menu;
  // the settings screens.
  for (const char* replay : {"play_hold", "frontend_idle", "frontend_settings", "frontend_sound", "play_move"})
    EXPECT_EQ(frame_allocations(replay), 0) << replay;
}

}  // namespace
}  // namespace vs
