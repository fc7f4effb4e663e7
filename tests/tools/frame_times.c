/* LD_PRELOAD helper for the sound-server test: writes the monotonic clock
 * (seconds, one line per frame) each time the game's window presents a
 * frame, to the file named by VSHOOT_FRAME_TIMES. The next frame's sound cues
 * are posted right after, so these are the cues' wall-clock times. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  static FILE* out;
  static int opened;
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (real) real(renderer);
  if (!opened) {
    const char* path = getenv("VSHOOT_FRAME_TIMES");
    out = path ? fopen(path, "w") : NULL;
    opened = 1;
  }
  if (out) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    fprintf(out, "%lld.%09ld\n", (long long)ts.tv_sec, ts.tv_nsec);
  }
}
