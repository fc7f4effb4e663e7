/*
 * Turns simple shapes into shaded palette images. Relief keeps height, ramp, tone and glow per
 * pixel; each shape call maps pixel centres back into model space through the current place and
 * updates those arrays, and render lights the result and quantises it through banded. The order of
 * calls matters, because later shapes, paint, cuts and glows act on what is already there. The
 * polygon helpers serve the shapes, and the noise functions all rest on hash01, so equal arguments
 * give equal values.
 */
#include "tools/draw.h"

#include <algorithm>
#include <cmath>

#include "tools/palette.h"

namespace vs::pack {

// Each dimension takes two bytes, low byte first, so it must fit 16 bits: a width of 300 is stored
// as 0x2C, 0x01.
std::vector<uint8_t> sprite_record(const Image& img) {
  std::vector<uint8_t> r;
  r.reserve(4 + img.px.size());
  r.push_back(static_cast<uint8_t>(img.w & 0xff));
  r.push_back(static_cast<uint8_t>(img.w >> 8));
  r.push_back(static_cast<uint8_t>(img.h & 0xff));
  r.push_back(static_cast<uint8_t>(img.h >> 8));
  r.insert(r.end(), img.px.begin(), img.px.end());
  return r;
}

void blit(const Image& src, int x, int y, Image& dst) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i)
      if (const uint8_t c = src.get(i, j)) dst.set(x + i, y + j, c);
}

Image scaled(const Image& src, int w, int h) {
  // Multiplying before dividing spreads the source evenly: 3 columns scaled to 6 read 0, 0, 1, 1,
  // 2, 2.
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.set(x, y, src.get(x * src.w / w, y * src.h / h));
  return out;
}

// The inverse of the placement: take off the centre, turn back by the angle, divide by the scale
// (which must not be 0), then flip. With scale 2, no angle and cx = 48.5, x = 58.5 gives model x =
// 5, or -5 when flipped.
Pt Place::to_model(float x, float y) const {
  const float dx = x - cx, dy = y - cy;
  const float c = std::cos(angle), s = std::sin(angle);
  const float mx = (dx * c + dy * s) / scale;
  return {flip ? -mx : mx, (-dx * s + dy * c) / scale};
}

Relief::Relief(int w, int h)
    : w_(w),
      h_(h),
      height_(static_cast<size_t>(w * h), 0.0f),
      ramp_(static_cast<size_t>(w * h), -1),
      tone_(static_cast<size_t>(w * h), 1.0f),
      glow_(static_cast<size_t>(w * h), -1) {
  // The extra half puts model (0, 0) on a pixel centre: for a width of 96, column 48 has its
  // centre at 48.5.
  place.cx = static_cast<float>(w / 2) + 0.5f;
  place.cy = static_cast<float>(h / 2) + 0.5f;
}

bool Relief::filled(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
  return ramp_[at(x, y)] >= 0 || glow_[at(x, y)] >= 0;
}

// Shared by dome, slab and tube. covers gets a model point and returns a negative value outside
// the shape, or 0..1 as the fraction of the full height. The height is multiplied by the placement
// scale too, so slopes and shading stay the same at any size.
template <class F>
void Relief::raise(F covers, float height, float z, int ramp, float tone) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const float u = covers(place.to_model(x + 0.5f, y + 0.5f));
      if (u < 0) continue;
      const float hgt = (z + height * u) * place.scale;
      const size_t k = at(x, y);
      // An empty pixel accepts any height, and on a tie the later shape wins.
      if (ramp_[k] < 0 || hgt >= height_[k]) {
        height_[k] = hgt;
        ramp_[k] = static_cast<int16_t>(ramp);
        tone_[k] = tone;
        // A shape that wins the pixel also hides a glow there, so lamps must be added after the
        // shapes they sit on.
        glow_[k] = -1;
      }
    }
}

void Relief::dome(Pt c, float rx, float ry, float height, int ramp, float tone, float z) {
  raise(
      [&](Pt p) {
        const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
        const float d = dx * dx + dy * dy;
        return d > 1 ? -1.0f : std::sqrt(1 - d);
      },
      height, z, ramp, tone);
}

void Relief::slab(const std::vector<Pt>& poly, float bevel, float height, int ramp, float tone, float z) {
  raise(
      [&](Pt p) {
        if (!point_in(poly, p)) return -1.0f;
        // No bevel means a flat top, and leaving early avoids dividing by zero below.
        if (bevel <= 0) return 1.0f;
        const float u = edge_distance(poly, p) / bevel;
        // A quarter sine rounds the edge: halfway across the bevel the surface is already at about
        // 0.71 of its height.
        return u >= 1 ? 1.0f : std::sin(u * 1.5707963f);
      },
      height, z, ramp, tone);
}

static float segment_distance(Pt a, Pt b, Pt p) {
  const float vx = b.x - a.x, vy = b.y - a.y;
  const float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
  // Clamping to the segment gives tubes round ends; when a equals b, t is 0 and the result is the
  // distance to that point.
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = a.x + vx * t - p.x, dy = a.y + vy * t - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

void Relief::tube(Pt a, Pt b, float r, float height, int ramp, float tone, float z) {
  raise(
      [&](Pt p) {
        const float d = segment_distance(a, b, p) / r;
        return d > 1 ? -1.0f : std::sqrt(1 - d * d);
      },
      height, z, ramp, tone);
}

// Glow is left alone, and since render looks at glow first, paint does not show on a lit pixel.
void Relief::paint_poly(const std::vector<Pt>& poly, int ramp, float tone) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const size_t k = at(x, y);
      if (ramp_[k] >= 0 && point_in(poly, place.to_model(x + 0.5f, y + 0.5f))) {
        ramp_[k] = static_cast<int16_t>(ramp);
        tone_[k] = tone;
      }
    }
}

void Relief::paint_ellipse(Pt c, float rx, float ry, int ramp, float tone) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const size_t k = at(x, y);
      const Pt p = place.to_model(x + 0.5f, y + 0.5f);
      const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
      if (ramp_[k] >= 0 && dx * dx + dy * dy <= 1) {
        ramp_[k] = static_cast<int16_t>(ramp);
        tone_[k] = tone;
      }
    }
}

// Unlike paint, this also lights empty pixels, so a glow can reach past the hull; filled then
// counts them as part of the silhouette.
void Relief::glow_ellipse(Pt c, float rx, float ry, int index) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Pt p = place.to_model(x + 0.5f, y + 0.5f);
      const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
      if (dx * dx + dy * dy <= 1) glow_[at(x, y)] = static_cast<int16_t>(index);
    }
}

void Relief::glow_poly(const std::vector<Pt>& poly, int index) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (point_in(poly, place.to_model(x + 0.5f, y + 0.5f))) glow_[at(x, y)] = static_cast<int16_t>(index);
}

void Relief::cut_poly(const std::vector<Pt>& poly) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (point_in(poly, place.to_model(x + 0.5f, y + 0.5f))) {
        // An empty ramp is enough to make the old tone irrelevant, as raise writes a new one with
        // any later shape.
        ramp_[at(x, y)] = -1;
        glow_[at(x, y)] = -1;
        height_[at(x, y)] = 0;
      }
}

void Relief::cut_ellipse(Pt c, float rx, float ry) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Pt p = place.to_model(x + 0.5f, y + 0.5f);
      const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
      if (dx * dx + dy * dy <= 1) {
        ramp_[at(x, y)] = -1;
        glow_[at(x, y)] = -1;
        height_[at(x, y)] = 0;
      }
    }
}

void Relief::groove(Pt a, Pt b, float depth) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const size_t k = at(x, y);
      if (ramp_[k] < 0) continue;
      // The distance is converted to canvas pixels, so a seam stays equally narrow at every scale
      // while its depth follows the scale. At scale 1, a depth of 1.2 and d = 0.3 lower the pixel
      // by 0.72. Crossing grooves add up.
      const float d = segment_distance(a, b, place.to_model(x + 0.5f, y + 0.5f)) * place.scale;
      if (d < 0.75f) height_[k] -= depth * place.scale * (1 - d / 0.75f);
    }
}

Image Relief::render(float contrast, bool outline) const {
  Image img(w_, h_);
  // Light from the upper left, towards the viewer.
  const float lx = -0.50f, ly = -0.70f, lz = 0.95f;
  const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  // The half vector between the light and a viewer straight above (0, 0, 1), used for the
  // highlight.
  const float hx = lx / ln, hy = ly / ln, hz = lz / ln + 1.0f;
  const float hn = std::sqrt(hx * hx + hy * hy + hz * hz);
  const auto hgt = [&](int x, int y) {
    // Empty and off-canvas neighbours count as height 0, so the surface slopes down at the
    // silhouette.
    if (!filled(x, y)) return 0.0f;
    return height_[at(x, y)];
  };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const size_t k = at(x, y);
      if (glow_[k] >= 0) {
        img.set(x, y, glow_[k]);
        continue;
      }
      if (ramp_[k] < 0) continue;
      const float dx = (hgt(x + 1, y) - hgt(x - 1, y)) * 0.5f * contrast;
      const float dy = (hgt(x, y + 1) - hgt(x, y - 1)) * 0.5f * contrast;
      const float nn = std::sqrt(dx * dx + dy * dy + 1);
      const float nx = -dx / nn, ny = -dy / nn, nz = 1 / nn;
      const float diff = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / ln);
      const float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hn), 28.0f);
      // Tone scales the ambient and diffuse part but not the highlight. A flat pixel of tone 1 has
      // diff about 0.74 and spec about 0.14, so level is about 0.79 and banded picks shade 12.
      float level = tone_[k] * (0.12f + 0.82f * diff) + 0.45f * spec;
      if (outline) {
        // right_open is tested first, so a pixel open on both sides, as in a one-pixel line, gets
        // the dark rim.
        const bool right_open = !filled(x + 1, y) || !filled(x, y + 1);
        const bool left_open = !filled(x - 1, y) || !filled(x, y - 1);
        // A rim light on the edges that face the light and a dark rim on
        // the others keep every sprite apart from what it flies over,
        // dark space and grey plating alike.
        if (right_open) level *= 0.5f;
        else if (left_open) level = std::max(level * 0.5f + 0.5f, 0.8f);
      }
      img.set(x, y, banded(ramp_[k], level));
    }
  return img;
}

bool point_in(const std::vector<Pt>& poly, Pt p) {
  bool in = false;
  const size_t n = poly.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Pt a = poly[i], b = poly[j];
    // Even-odd rule: each edge crossed to the right of p toggles the result. The half-open
    // comparison counts a shared corner once and skips horizontal edges, so the division never
    // meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float edge_distance(const std::vector<Pt>& poly, Pt p) {
  float best = 1e9f;
  const size_t n = poly.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) best = std::min(best, segment_distance(poly[j], poly[i], p));
  return best;
}

std::vector<Pt> mirrored(const std::vector<Pt>& left) {
  std::vector<Pt> out = left;
  // Walks back from bottom to top and leaves out points on the axis, which would otherwise appear
  // twice: (0,-2), (-3,0), (0,2) gains only (3,0).
  for (auto it = left.rbegin(); it != left.rend(); ++it)
    if (it->x != 0) out.push_back({-it->x, it->y});
  return out;
}

std::vector<Pt> regular(Pt c, float r, int n, float turn) {
  std::vector<Pt> out;
  for (int i = 0; i < n; ++i) {
    // With no turn the first corner points up and the rest follow clockwise on screen.
    const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  return out;
}

float hash01(int x, int y, int seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates are fine as well.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits fit a float exactly, which keeps the result below 1.
  return static_cast<float>(h & 0xffffff) / 16777216.0f;
}

static float smooth(float t) { return t * t * (3 - 2 * t); }

static float lattice_noise(float x, float y, int seed, int period) {
  // floor, not truncation, keeps the cells even across zero.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = smooth(x - static_cast<float>(xi)), fy = smooth(y - static_cast<float>(yi));
  const auto h = [&](int a, int b) {
    if (period > 0) {
      // The second modulo handles negative cells: with period 8, -1 becomes 7 and 8 becomes 0.
      a = ((a % period) + period) % period;
      b = ((b % period) + period) % period;
    }
    return hash01(a, b, seed);
  };
  const float top = h(xi, yi) + (h(xi + 1, yi) - h(xi, yi)) * fx;
  const float bot = h(xi, yi + 1) + (h(xi + 1, yi + 1) - h(xi, yi + 1)) * fx;
  return top + (bot - top) * fy;
}

float value_noise(float x, float y, int seed) { return lattice_noise(x, y, seed, 0); }

float fractal_noise(float x, float y, int seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * lattice_noise(x, y, seed + o * 101, 0);
    norm += amp;
    x *= 2;
    y *= 2;
    amp *= 0.5f;
  }
  // Dividing by the summed amplitudes (0.75 for two octaves) keeps the range 0..1; octaves must be
  // at least 1.
  return sum / norm;
}

float tiled_noise(float x, float y, int period, int seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  int p = period;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * lattice_noise(x, y, seed + o * 101, p);
    norm += amp;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so every octave repeats over the same original
    // distance.
    p *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

int banded(int ramp, float level) {
  return shade(ramp, static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * 15.0f)));
}

}  // namespace vs::pack
