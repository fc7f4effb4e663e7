// Sprite records and the three blitters. A record is two little-endian
// ushorts xsize, ysize and then xsize*ysize palette indices, row by row;
// colour 0 is transparent. The loaders check that every record's header
// matches its length, so the blitters can trust it.
#pragma once

#include <cstdint>

#include "render/buffers.h"

namespace vs {

inline int sprite_w(const uint8_t* scr) { return scr[0] | (scr[1] << 8); }
inline int sprite_h(const uint8_t* scr) { return scr[2] | (scr[3] << 8); }

// Centred on (x, y), clipped on all four sides.
void putico2(int x, int y, const uint8_t* scr, Buffer& ptr);
// Centred on (x, y), scaled by rate (single-precision stepping), clipped.
void putico(int x, int y, float rate, const uint8_t* scr, Buffer& ptr);
// Top-left corner at (x, y), clipped on the right and bottom only.
void putgrm(int x, int y, const uint8_t* scr, Buffer& ptr);

// A seam for measurements: while a probe is set, putico2, putico and putgrm
// each report the rectangle their sprite covers (top-left corner and size,
// before any clipping) just before drawing it. The benchmarks count the
// sprite pixels of a frame through it; the game never sets one, and it is
// the only setting of this folder that is not passed in.
using BlitProbe = void (*)(long long x, long long y, long long w, long long h);
void set_blit_probe(BlitProbe probe);

// The same, one pixel at a time as the original stored them: the reference
// that the vector blitters above are checked against.
void putico2_scalar(int x, int y, const uint8_t* scr, Buffer& ptr);
void putico_scalar(int x, int y, float rate, const uint8_t* scr, Buffer& ptr);
void putgrm_scalar(int x, int y, const uint8_t* scr, Buffer& ptr);

}  // namespace vs
