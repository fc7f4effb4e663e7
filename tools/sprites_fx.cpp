// Bullets, explosions, items and the filler records.
#include <algorithm>
#include <cmath>

#include "tools/palette.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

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
  // Only 7x8: a spark, not a dot. A diamond with a white-hot centre and a
  // yellow body inside a dark red outline: no star and no item has that
  // shape or colour, and it reads over space and plating alike.
  static constexpr const char* ROWS[] = {
      "...o...", "..oYo..", ".oYWYo.", "oYWWWYo", "oYWWWYo", ".oYWYo.", "..oYo..", "...o...",
  };
  Image img(s.w, s.h);
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const char c = ROWS[y][x];
      if (c == 'o') img.set(x, y, shade(RED, 5));
      if (c == 'Y') img.set(x, y, shade(FIRE, 13));
      if (c == 'W') img.set(x, y, C_WHITE);
    }
  return img;
}

Image large_bullet() {
  const SpriteSize s = gsize(76);
  return orb(s.w, s.h, FIRE, 0.75f);
}

namespace {

// The fire's colour for a heat 0..1: white, yellow, orange, red, then
// below `smoke` dark smoke lit warm from inside.
int fire_colour(float heat) {
  if (heat > 0.9f) return C_WHITE;
  if (heat > 0.74f) return shade(FIRE, heat > 0.82f ? 14 : 13);
  if (heat > 0.56f) return shade(FIRE, heat > 0.65f ? 11 : 9);
  if (heat > 0.4f) return shade(FIRE, heat > 0.48f ? 7 : 5);
  if (heat > 0.3f) return shade(RUST, 4);
  return shade(SAND, heat > 0.18f ? 4 : 2);
}

}  // namespace

Image explosion(int k, int w, int h) {
  Image img(w, h);
  // Frame 0 is the white flash filling the whole frame, 1..2 the fireball
  // going yellow and orange, 3..4 red fire tearing open with sparks of
  // debris flying out, 5..7 dark smoke with the last embers. The small
  // explosion of the hit sparks is the middle run, 80..83 (frames 3..6).
  static constexpr float heat[8] = {1.5f, 1.08f, 0.9f, 0.78f, 0.68f, 0.56f, 0.46f, 0.38f};
  static constexpr float fill[8] = {1.0f, 1.0f, 0.97f, 0.95f, 0.95f, 0.92f, 0.9f, 0.88f};
  const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
  const float rx = cx * fill[k], ry = cy * fill[k];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float a = std::atan2(dy, dx);
      // The ball and four billows towards the frame's corners, so that the
      // fire fills the whole rectangle the sheet allows.
      float d = std::sqrt(dx * dx + dy * dy);
      if (k > 0)
        for (int b = 0; b < 4; ++b) {
          const float bx = (b % 2 ? 0.5f : -0.5f) + 0.08f * std::sin(static_cast<float>(k * 3 + b));
          const float by = (b / 2 ? 0.42f : -0.42f);
          const float db = std::hypot(dx - bx, dy - by) / 0.58f * 0.9f + 0.12f;
          d = std::min(d, db);
        }
      const float n = fractal_noise(static_cast<float>(x) * 0.2f, static_cast<float>(y) * 0.2f, 77 + k * 13, 3);
      // A billowing edge: lobes round the ball, ragged by the noise.
      const float lobes = 0.94f + 0.08f * std::sin(a * 5 + static_cast<float>(k)) + 0.12f * (n - 0.5f) * 2;
      if (k == 0) {
        // The flash: a white core with rays out to the frame's corners.
        const float ray = std::pow(std::fabs(std::cos(a * 4)), 8.0f);
        if (d > lobes * (0.75f + 0.35f * ray)) continue;
        img.set(x, y, fire_colour(heat[0] * (1 - d * 0.55f) - (1 - ray) * d * 0.3f));
        continue;
      }
      if (d > lobes) continue;
      const float t = d / lobes;
      float v = heat[k] * (1 - t * t * 0.9f) + (n - 0.5f) * 0.45f;
      if (k >= 3) {
        // Tearing open: holes along the valleys of a finer noise, more of
        // them every frame, and the outer part cooling to smoke.
        const float f = fractal_noise(static_cast<float>(x) * 0.4f, static_cast<float>(y) * 0.4f, 191 + k, 2);
        if (f < 0.2f + 0.04f * static_cast<float>(k - 3)) continue;
        v -= t * 0.25f * static_cast<float>(k - 2) / 5;
      }
      img.set(x, y, fire_colour(std::max(0.05f, v)));
    }
  // Debris: short bright streaks flying outwards, farther every frame.
  if (k >= 1 && k <= 6) {
    for (int e = 0; e < 10; ++e) {
      const float a = (static_cast<float>(e) + hash01(e, 3, 5)) * 2 * PI / 10;
      const float reach = 0.55f + 0.07f * static_cast<float>(k) + 0.1f * hash01(e, k, 9);
      for (int step = 0; step < 3; ++step) {
        const float rr = reach - 0.07f * static_cast<float>(step);
        const int x = static_cast<int>(cx + std::cos(a) * rr * cx), y = static_cast<int>(cy + std::sin(a) * rr * cy);
        img.set(x, y, step == 0 ? (k < 4 ? C_WHITE : shade(FIRE, 13)) : shade(FIRE, 11 - step * 2));
      }
    }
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
