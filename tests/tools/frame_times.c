/* LD_PRELOAD helper for the sound-server test and bench-pacing.sh: writes
 * the monotonic clock (seconds) each time the game's window presents a
 * frame, to the file named by VSHOOT_FRAME_TIMES: through a renderer
 * (SDL_RenderPresent) or on the window surface (SDL_UpdateWindowSurface,
 * SDL_UpdateWindowSurfaceRects).
 * One line per frame: the time the present returned (the next frame's
 * sound cues are posted right after, so these are the cues' wall-clock
 * times), then the time it was called (the frame handed over). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;

static double now(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec + (double)ts.tv_nsec / 1e9;
}

static void presented(double called) {
  static FILE* out;
  static int opened;
  if (!opened) {
    const char* path = getenv("VSHOOT_FRAME_TIMES");
    out = path ? fopen(path, "w") : NULL;
    opened = 1;
  }
  if (out) fprintf(out, "%.9f %.9f\n", now(), called);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  const double called = now();
  if (real) real(renderer);
  presented(called);
}

typedef struct SDL_Rect SDL_Rect;

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
  static int (*real)(SDL_Window*, const SDL_Rect*, int);
  if (!real) real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  const double called = now();
  const int status = real ? real(window, rects, n) : -1;
  presented(called);
  return status;
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  const double called = now();
  const int status = real ? real(window) : -1;
  presented(called);
  return status;
}
