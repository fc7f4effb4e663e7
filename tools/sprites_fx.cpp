// Bullets, explosions, items and the filler records.
#include <algorithm>
#include <cmath>

#include "tools/palette.h"
#include "tools/sprite_sizes.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

constexpr float PI = 3.14159265f;

SpriteSize gsize(int i) { return grim_size[static_cast<size_t>(i)]; }

// A round bullet: white core, coloured rim.
Image orb(int w, int h, int ramp, float ring) {
  Image img(w, h);
  const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
  const float rx = cx, ry = cy;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) continue;
      float v = 1.1f - d;
      if (ring > 0 && d > ring) v = 0.55f + 0.3f * (1 - d);
      img.set(x, y, v > 0.8f ? C_WHITE : banded(ramp, 0.45f + v * 0.6f));
    }
  return img;
}

}  // namespace

Image small_bullet() {
  const SpriteSize s = gsize(75);
  // Only 7x8, so it fills its whole frame: a white-hot core, a hot pink
  // body and a dark rim that keeps it apart from the light hull plating.
  Image img(s.w, s.h);
  const float cx = static_cast<float>(s.w) / 2, cy = static_cast<float>(s.h) / 2;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.08f) continue;
      img.set(x, y, d < 0.4f ? C_WHITE : d < 0.62f ? shade(PINK, 14) : d < 0.84f ? shade(PINK, 10) : shade(PINK, 3));
    }
  return img;
}

Image large_bullet() {
  const SpriteSize s = gsize(76);
  return orb(s.w, s.h, FIRE, 0.75f);
}

Image explosion(int k, int w, int h) {
  Image img(w, h);
  // Frame 0 is the flash with its shock ring, 1..3 the fireball at full
  // size, 4..7 the fire breaking up into glowing fragments and embers. The
  // late frames are also the hit sparks (80..83), so they stay fire, never
  // grey smoke, which would read as dirt on the dark stage.
  static constexpr float radius[8] = {12, 19, 18, 18, 17, 13, 9.5f, 6.5f};
  static constexpr float heat[8] = {1.3f, 1.15f, 0.95f, 0.8f, 0.72f, 0.62f, 0.55f, 0.5f};
  const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
  const float R = radius[k];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float n = fractal_noise(static_cast<float>(x) * 0.22f, static_cast<float>(y) * 0.22f, 77 + k * 13, 3);
      const float edge = R * (0.75f + 0.5f * n);
      if (k == 0) {
        const float ring = std::fabs(d - static_cast<float>(std::min(w, h)) / 2 + 2);
        if (ring < 1.4f && n > 0.35f) {
          img.set(x, y, banded(FIRE, 0.85f));
          continue;
        }
      }
      if (d > edge) continue;
      const float t = d / edge;
      float v = heat[k] * (1 - t * t) + (n - 0.5f) * 0.5f;
      if (k >= 4) {
        // Breaking up: the fire falls apart into fragments along the
        // valleys of a finer noise, more of them with every frame.
        const float f = fractal_noise(static_cast<float>(x) * 0.45f, static_cast<float>(y) * 0.45f, 191 + k, 2);
        const float gap = 0.32f + 0.08f * static_cast<float>(k - 4);
        if (f < gap) continue;
        // Cooling: each frame redder, each fragment hottest in its core.
        const float cool = 0.75f - 0.12f * static_cast<float>(k - 4);
        v = cool * (0.55f + 0.7f * (f - gap)) + 0.12f * (1 - t * t);
        v = std::clamp(v, 0.3f, 0.97f);
      }
      if (v < 0.08f) continue;
      img.set(x, y, v > 1.0f ? C_WHITE : banded(FIRE, v));
    }
  // Flying embers in the late frames.
  for (int e = 0; e < 6 + k; ++e) {
    const float a = hash01(e, k, 5) * 2 * PI;
    const float d = R * (0.6f + 0.5f * hash01(e, k, 9));
    const int x = static_cast<int>(cx + std::cos(a) * d), y = static_cast<int>(cy + std::sin(a) * d);
    if (k >= 2) img.set(x, y, shade(FIRE, 14 - k));
  }
  return img;
}

Image item_frame(int kind, int k, int w, int h, const Fonts& f) {
  // Three capsules told apart by colour and letter: P (red) raises the
  // gun, S (blue) adds a support ship, M (green) a missile pair. They spin:
  // a bright band runs round the capsule over the sixteen frames.
  static constexpr int ramps[3] = {RED, BLUE, GREEN};
  static const char* letters[3] = {"P", "S", "M"};
  const int ramp = ramps[kind - 1];
  const float phase = static_cast<float>(k) * 2 * PI / 16;
  const int cw = kind == 3 ? 22 : 25, ch = kind == 3 ? 18 : 19;
  Relief r(w, h);
  r.tube({-(static_cast<float>(cw) / 2 - static_cast<float>(ch) / 2), 0},
         {static_cast<float>(cw) / 2 - static_cast<float>(ch) / 2, 0}, static_cast<float>(ch) / 2, 7, ramp, 1.0f);
  const float band = std::sin(phase) * static_cast<float>(cw) * 0.35f;
  r.paint_poly({{band - 2, -10}, {band + 2, -10}, {band + 2, 10}, {band - 2, 10}}, ramp,
               1.0f + 0.35f * std::cos(phase));
  Image img = r.render(1.1f);
  const Mask m = f.bold ? f.bold->render(letters[kind - 1], 15) : Mask{};
  const int ox = (w - m.w) / 2, oy = (h - m.h) / 2;
  for (int y = -1; y <= m.h; ++y)
    for (int x = -1; x <= m.w; ++x) {
      const bool ink = m.at(x, y) > 110;
      bool near = false;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) near = near || m.at(x + i, y + j) > 110;
      if (ink) img.set(ox + x, oy + y, C_WHITE);
      else if (near && img.get(ox + x, oy + y)) img.set(ox + x, oy + y, shade(ramp, 2));
    }
  // The missile item pulses: a halo ring that fills its frame.
  if (kind == 3) {
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    const float rx = cx - 1, ry = cy - 1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 1 || d < 0.86f || img.get(x, y)) continue;
        const float a = std::atan2(dy, dx);
        if (std::sin(a * 4 + phase * 2) > -0.2f) img.set(x, y, banded(GREEN, 0.8f + 0.2f * (1 - d)));
      }
  }
  // A glint that travels with the band.
  img.set(w / 2 + static_cast<int>(band), h / 2 - ch / 2 + 2, C_WHITE);
  return img;
}

Image boss_shot(int k) {
  const SpriteSize s = gsize(153);
  Image img(s.w, s.h);
  // A falling bolt of violet plasma, head down, trailing fire upwards.
  const float cx = static_cast<float>(s.w) / 2;
  const float head = static_cast<float>(s.h) - 12;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const float dy = static_cast<float>(y) + 0.5f - head;
      const float wob = std::sin(static_cast<float>(y) * 0.3f + static_cast<float>(k) * PI / 3) * 2.5f *
                        std::max(0.0f, -dy / head);
      const float dx = x + 0.5f - cx - wob;
      float half, v;
      if (dy > 0) {
        half = std::sqrt(std::max(0.0f, 121 - dy * dy));
        v = 1 - std::sqrt(dx * dx + dy * dy) / 11;
      } else {
        const float t = -dy / head;
        half = 11 * (1 - t) + 1;
        v = (1 - std::fabs(dx) / std::max(1.0f, half)) * (1 - t * 0.8f);
      }
      if (std::fabs(dx) > half || v <= 0.05f) continue;
      const float n = value_noise(x * 0.4f, y * 0.25f - static_cast<float>(k) * 1.7f, 31);
      v = v * 1.25f + (n - 0.5f) * 0.35f;
      if (v < 0.12f) continue;
      img.set(x, y, v > 1.05f ? C_WHITE : banded(v > 0.7f ? PINK : VIOLET, std::min(1.0f, v)));
    }
  return img;
}

Image spare(int w, int h, int seed) {
  Relief r(w, h);
  const float hw = static_cast<float>(w) / 2 - 1, hh = static_cast<float>(h) / 2 - 1;
  r.slab({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, 2, 2, seed % 2 ? NAVY : STEEL, 0.6f);
  return r.render(1.0f);
}

}  // namespace vs::pack
