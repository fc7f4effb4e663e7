// Drawing for the data pack: 8-bit images, and a small relief renderer.
// Sprites are modelled as height fields of simple shapes (domes, bevelled
// slabs, tubes) with a colour ramp per pixel, then lit from the upper left
// and quantised to flat bands of ramp shades. Everything is plain
// arithmetic on fixed inputs, so the output is the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vs::pack {

struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // palette indices, row by row
  Image() = default;
  Image(int w_, int h_, uint8_t fill = 0) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), fill) {}
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint8_t get(int x, int y) const { return inside(x, y) ? px[static_cast<size_t>(y * w + x)] : 0; }
  void set(int x, int y, int c) {
    if (inside(x, y)) px[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(c);
  }
};

// The sprite record of an image: width, height (little-endian), pixels.
std::vector<uint8_t> sprite_record(const Image& img);
// Copy src onto dst with its top-left at (x, y); colour 0 is transparent.
void blit(const Image& src, int x, int y, Image& dst);
// Nearest-neighbour scaling to an exact size.
Image scaled(const Image& src, int w, int h);

struct Pt {
  float x, y;
};

// Where a model is placed on the canvas: model point (0, 0) lands on
// (cx, cy), the model is turned by `angle` radians (clockwise on screen)
// and scaled by `scale`.
struct Place {
  float cx = 0, cy = 0, angle = 0, scale = 1;
  bool flip = false;  // mirror the model left to right
  Pt to_model(float x, float y) const;
};

// A height field with a ramp and a tone per pixel.
class Relief {
public:
  Relief(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }
  Place place;  // applied to every shape added below

  // Raised shapes: a pixel takes the shape where the shape stands higher
  // than what is there (z is the base height of the shape).
  void dome(Pt c, float rx, float ry, float height, int ramp, float tone = 1, float z = 0);
  void slab(const std::vector<Pt>& poly, float bevel, float height, int ramp, float tone = 1, float z = 0);
  void tube(Pt a, Pt b, float r, float height, int ramp, float tone = 1, float z = 0);
  // Paint: recolour covered pixels that are already filled, heights kept.
  void paint_poly(const std::vector<Pt>& poly, int ramp, float tone = 1);
  void paint_ellipse(Pt c, float rx, float ry, int ramp, float tone = 1);
  // Lights: fixed palette indices, unlit (engines, lamps, glass glints).
  void glow_ellipse(Pt c, float rx, float ry, int index);
  void glow_poly(const std::vector<Pt>& poly, int index);
  // Cut: clear covered pixels (holes, transparent windows).
  void cut_poly(const std::vector<Pt>& poly);
  void cut_ellipse(Pt c, float rx, float ry);
  // Engrave a line into the surface (panel seams).
  void groove(Pt a, Pt b, float depth);

  // Light and quantise. `edge_dark` darkens the silhouette's lower-right rim.
  Image render(float contrast = 1.0f, bool outline = true) const;
  bool filled(int x, int y) const;

private:
  template <class F>
  void raise(F covers, float height_at_unit, float z, int ramp, float tone);
  int w_, h_;
  std::vector<float> height_;
  std::vector<int16_t> ramp_;  // -1 empty
  std::vector<float> tone_;
  std::vector<int16_t> glow_;  // -1 none
  std::size_t at(int x, int y) const { return static_cast<size_t>(y * w_ + x); }
};

// Polygon helpers.
bool point_in(const std::vector<Pt>& poly, Pt p);
float edge_distance(const std::vector<Pt>& poly, Pt p);
// A left half (x <= 0) given top to bottom, mirrored into a closed outline.
std::vector<Pt> mirrored(const std::vector<Pt>& left_half);
std::vector<Pt> regular(Pt c, float r, int n, float turn = 0);

// Deterministic noise.
float hash01(int x, int y, int seed);
float value_noise(float x, float y, int seed);                 // 0..1, smooth
float fractal_noise(float x, float y, int seed, int octaves);  // 0..1
// Value noise that repeats every `period` units in x and y.
float tiled_noise(float x, float y, int period, int seed, int octaves);
// The ramp shade nearest a level 0..1: flat bands, no dither, so that
// surfaces read as clean steps of the ramp with their highlights placed.
int banded(int ramp, float level);

}  // namespace vs::pack
