// The player's side: ship, exhaust, support ships, shots, missiles, the
// special-weapon plane and its stock icon, and the menu cursor.
#include <cmath>
#include <cstdlib>

#include "tools/palette.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

// A soft glowing blob painted straight into an image: ramp shade by
// intensity, with a white-hot centre.
void glow(Image& img, float cx, float cy, float rx, float ry, int ramp, float peak) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= 1) continue;
      const float v = peak * (1 - d * d);
      if (v < 0.12f) continue;
      img.set(x, y, banded(ramp, v));
    }
}

}  // namespace

Image cursor_frame(int k) {
  const SpriteSize s = gsize(0);
  Image img(s.w, s.h);
  // One gold gem that stays put and twinkles: a glint travels over its
  // facets and a four-pointed sparkle swells and fades on it. It sits in
  // the lower part of the frame: the menu centres the frame 5 pixels above
  // the line, which puts the gem level with the caption beside it, and the
  // quit prompt draws it over the button 10 pixels below the centre at 0.7,
  // which puts it under the caption, leaving the word readable.
  const int gx = s.w / 2, gy = 34, rx = 7, ry = 8;
  for (int y = gy - ry - 1; y <= gy + ry + 1; ++y)
    for (int x = gx - rx - 1; x <= gx + rx + 1; ++x) {
      const float u = static_cast<float>(std::abs(x - gx)) / rx + static_cast<float>(std::abs(y - gy)) / ry;
      if (u > 1.2f) continue;
      if (u > 1.0f) {
        img.set(x, y, shade(RUST, 1));  // dark rim: apart from a gold plate too
        continue;
      }
      // Four facets lit from the upper left, a paler table in the middle.
      const bool left = x <= gx, top = y <= gy;
      int c = top ? (left ? 13 : 10) : (left ? 8 : 5);
      if (u < 0.4f) c = top && left ? 15 : 11;
      img.set(x, y, shade(GOLD, c));
    }
  // The glint runs round the facets' edge, one step a frame.
  static constexpr int glint[8][2] = {{0, -6}, {3, -3}, {5, 0}, {3, 3}, {0, 6}, {-3, 3}, {-5, 0}, {-3, -3}};
  img.set(gx + glint[k][0], gy + glint[k][1], C_WHITE);
  // The sparkle on the upper-left facet: arms 0, 1, 2, 4, 6, 4, 2, 1.
  static constexpr int arm[8] = {0, 1, 2, 4, 6, 4, 2, 1};
  const int sx = gx - 2, sy = gy - 3;
  img.set(sx, sy, C_WHITE);
  for (int t = 1; t <= arm[k]; ++t) {
    const int c = t <= arm[k] / 2 + 1 ? C_WHITE : shade(GOLD, 14);
    img.set(sx - t, sy, c);
    img.set(sx + t, sy, c);
    img.set(sx, sy + t, c);
    if (sy - t >= 26) img.set(sx, sy - t, c);
  }
  return img;
}

Image player_ship() {
  const SpriteSize s = gsize(8);
  Relief r(s.w, s.h);
  ship_model(r);
  return r.render(1.1f);
}

Image player_ship_scaled(int w, int h, float scale, float angle) {
  Relief r(w, h);
  r.place.scale = scale;
  r.place.angle = angle;
  ship_model(r);
  return r.render(1.1f);
}

void ship_model(Relief& r) {
  // Wings first, the fuselage rises over them.
  const std::vector<Pt> wing = {{-7, -6}, {-20, 6}, {-32, 20}, {-33, 29}, {-22, 28}, {-8, 25}};
  std::vector<Pt> right;
  for (auto it = wing.rbegin(); it != wing.rend(); ++it) right.push_back({-it->x, it->y});
  r.slab(wing, 3.5f, 3, BLUE, 0.95f);
  r.slab(right, 3.5f, 3, BLUE, 0.95f);
  // Air intakes beside the cockpit. They fill the shoulders of the box of
  // colour 16 that the game paints behind the ship, so that colour shows
  // only through the canopy, never as stray light round the nose.
  const std::vector<Pt> intake = {{-4, -26}, {-8, -23}, {-11.5f, -18}, {-11.5f, -3}, {-5, -1}};
  std::vector<Pt> intake_r;
  for (auto it = intake.rbegin(); it != intake.rend(); ++it) intake_r.push_back({-it->x, it->y});
  r.slab(intake, 1.5f, 2.5f, STEEL, 0.85f);
  r.slab(intake_r, 1.5f, 2.5f, STEEL, 0.85f);
  r.groove({-9, -17}, {-9, -5}, 0.8f);
  r.groove({9, -17}, {9, -5}, 0.8f);
  // Engine nacelles under the wing roots.
  r.tube({-12, 4}, {-12, 30}, 4.5f, 5, STEEL, 0.9f);
  r.tube({12, 4}, {12, 30}, 4.5f, 5, STEEL, 0.9f);
  const std::vector<Pt> body = mirrored({{0, -37}, {-3, -31}, {-6, -20}, {-8, -4}, {-9, 18}, {-7, 33}, {-4, 36}});
  r.slab(body, 6, 7, BLUE, 1.05f);
  // Wing-tip stripes and the nose.
  r.paint_poly({{-33, 20}, {-26, 14}, {-24, 29}, {-33, 30}}, RED, 1.0f);
  r.paint_poly({{33, 20}, {26, 14}, {24, 29}, {33, 30}}, RED, 1.0f);
  r.paint_poly(mirrored({{0, -38}, {-4, -30}, {0, -28}}), RED, 1.1f);
  r.paint_poly(mirrored({{0, 10}, {-9, 14}, {-9, 17}, {0, 13}}), GOLD, 1.0f);
  r.groove({-5, 0}, {-6, 30}, 1.2f);
  r.groove({5, 0}, {6, 30}, 1.2f);
  r.groove({-20, 10}, {-14, 26}, 0.8f);
  r.groove({20, 10}, {14, 26}, 0.8f);
  // The canopy is open glass: the colour behind the ship (16) shows through.
  r.cut_ellipse({0, -14}, 3.2f, 8);
  // A frame bow across the glass: windscreen in front, hood behind.
  r.slab({{-4, -12.5f}, {4, -12.5f}, {4, -11}, {-4, -11}}, 0.5f, 4, STEEL, 0.8f, 5);
  // Engine nozzles glowing.
  r.glow_ellipse({-12, 31}, 3, 1.5f, shade(CYAN, 13));
  r.glow_ellipse({12, 31}, 3, 1.5f, shade(CYAN, 13));
  r.glow_ellipse({0, 35}, 3, 1.5f, shade(CYAN, 15));
}

Image exhaust_frame(int k) {
  const SpriteSize s = gsize(9);
  Image img(s.w, s.h);
  // The flame hangs from the centre nozzle (row 6 of this sprite is the
  // ship's tail) and flickers in length and width.
  const float len = 22 + 5 * std::sin(static_cast<float>(k) * 2.1f) + static_cast<float>(k % 3);
  const float wid = 6.5f + 1.2f * std::cos(static_cast<float>(k) * 1.7f);
  const float cx = static_cast<float>(s.w / 2) + 0.5f;
  for (int y = 6; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const float t = (static_cast<float>(y) - 5.5f) / len;
      if (t > 1) continue;
      const float half = wid * (1 - t * t) * (0.75f + 0.25f * std::sqrt(std::max(0.0f, 1 - t)));
      const float jitter = 0.8f * std::sin(static_cast<float>(y) * 0.9f + static_cast<float>(k) * 2.3f);
      const float d = std::fabs(x + 0.5f - cx - jitter * t) / std::max(0.5f, half);
      if (d >= 1) continue;
      const float v = (1 - d) * (1 - t * 0.8f) + 0.25f;
      const int ramp = v > 0.75f ? CYAN : BLUE;
      img.set(x, y, banded(ramp, std::min(1.0f, v * 1.1f + 0.2f)));
    }
  // Shock diamonds in the core.
  for (int y = 8; y < 8 + static_cast<int>(len * 0.6f); y += 5) img.set(s.w / 2, y + (k & 1), C_WHITE);
  return img;
}

Image stock_icon() {
  const SpriteSize s = gsize(17);
  Relief r(s.w, s.h);
  // A bomb lying on its side, nose to the right, in a gold badge.
  r.slab(mirrored({{0, -13}, {-20, -13}, {-26, -7}, {-26, 7}, {-20, 13}, {0, 13}}), 3, 3, NAVY, 1.0f);
  r.tube({-11, 0}, {10, 0}, 7, 7, RED, 1.0f, 2);
  r.dome({12, 0}, 8, 7, 8, RED, 1.05f, 1);
  r.slab({{-22, -9}, {-13, -4}, {-13, 4}, {-22, 9}, {-19, 0}}, 1.5f, 3, STEEL, 1.0f, 3);
  r.paint_poly({{-2, -8}, {2, -8}, {2, 8}, {-2, 8}}, GOLD, 1.1f);
  Image img = r.render(1.1f);
  // Badge rim.
  for (int x = 1; x < s.w - 1; ++x) {
    if (img.get(x, 1)) img.set(x, 1, shade(GOLD, 12));
    if (img.get(x, s.h - 2)) img.set(x, s.h - 2, shade(GOLD, 6));
  }
  return img;
}

Image special_plane() {
  const SpriteSize s = gsize(62);
  Relief r(s.w, s.h);
  // A heavy bomber seen from above, nose pointing along its flight path:
  // the planes cross the screen 26 left and 15 up per frame, about 30
  // degrees above the horizontal. Scaled down to fit its frame at that
  // angle.
  r.place.angle = -PI / 2 + std::atan2(15.0f, 26.0f);
  r.place.scale = 0.7f;
  r.place.cy -= 3;
  const std::vector<Pt> wing_l = {{-4, -14}, {-30, 14}, {-34, 22}, {-6, 18}};
  const std::vector<Pt> wing_r = {{4, -14}, {30, 14}, {34, 22}, {6, 18}};
  r.slab(wing_l, 3, 3, OLIVE, 0.95f);
  r.slab(wing_r, 3, 3, OLIVE, 0.95f);
  r.slab({{-2, 40}, {-15, 55}, {-15, 59}, {-2, 56}}, 2, 2, OLIVE, 0.9f);
  r.slab({{2, 40}, {15, 55}, {15, 59}, {2, 56}}, 2, 2, OLIVE, 0.9f);
  r.tube({-16, 0}, {-16, 18}, 3.5f, 5, STEEL, 0.9f);
  r.tube({16, 0}, {16, 18}, 3.5f, 5, STEEL, 0.9f);
  r.slab(mirrored({{0, -58}, {-4, -50}, {-7, -30}, {-7, 40}, {-4, 58}, {0, 60}}), 5, 7, OLIVE, 1.05f);
  r.paint_poly(mirrored({{0, -59}, {-4, -51}, {0, -49}}), RED, 1.0f);
  r.paint_ellipse({-22, 12}, 3, 3, RED, 1.1f);
  r.paint_ellipse({22, 12}, 3, 3, RED, 1.1f);
  r.cut_ellipse({0, -40}, 2.5f, 6);
  r.glow_ellipse({0, -40}, 2.5f, 6, shade(CYAN, 12));
  r.glow_ellipse({-16, 20}, 2.5f, 1.5f, shade(FIRE, 14));
  r.glow_ellipse({16, 20}, 2.5f, 1.5f, shade(FIRE, 14));
  return r.render(1.1f);
}

Image main_shot(int k) {
  const SpriteSize s = gsize(63);
  Image img(s.w, s.h);
  const float cx = static_cast<float>(s.w) / 2;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(s.h);  // 0 top (head)
      const float half = 3.6f * (t < 0.15f ? std::sqrt(t / 0.15f) : 1 - 0.55f * (t - 0.15f) / 0.85f);
      const float d = std::fabs(x + 0.5f - cx) / std::max(0.3f, half);
      if (d >= 1) continue;
      const float pulse = 0.08f * std::sin(static_cast<float>(y) * 0.7f - static_cast<float>(k) * 1.6f);
      const float v = (1 - d) * (1.05f - t * 0.5f) + pulse + 0.15f;
      img.set(x, y, v > 0.85f ? C_WHITE : banded(GOLD, v + 0.2f));
    }
  return img;
}

Image support_ship(int kind) {
  const SpriteSize s = gsize(120);
  static constexpr int ramps[4] = {CYAN, GREEN, PINK, GOLD};
  const int body = ramps[kind & 3];
  Relief r(s.w, s.h);
  r.slab(mirrored({{0, -8}, {-9, -4}, {-16, 6}, {-16, 12}, {-8, 9}, {0, 11}}), 2.5f, 3, STEEL, 0.95f);
  r.tube({-10, -14}, {-10, 6}, 2.2f, 4, STEEL, 1.0f, 1);
  r.tube({10, -14}, {10, 6}, 2.2f, 4, STEEL, 1.0f, 1);
  r.dome({0, 0}, 8, 11, 9, body, 1.0f);
  r.paint_ellipse({0, -2}, 3, 5, CYAN, 1.25f);
  r.glow_ellipse({0, 12}, 3, 2, shade(CYAN, 14));
  r.glow_ellipse({-10, -15}, 1.2f, 1.2f, shade(GOLD, 14));
  r.glow_ellipse({10, -15}, 1.2f, 1.2f, shade(GOLD, 14));
  return r.render(1.1f);
}

Image support_shot(int k, int w, int h) {
  // A bolt of cyan plasma flying up: a round white-hot head, a glow that
  // tapers into a flickering tail, a dark outline. Nothing round and
  // framed like an item; the seven frames (of different sizes, as the
  // sheet has them) flicker the tail.
  Image img(w, h);
  const float cx = static_cast<float>(w) / 2, fh = static_cast<float>(h);
  const float half = static_cast<float>(w) / 2 - 1.5f;
  const auto profile = [&](float v) {  // half-width 0..1 at height v (0 top)
    constexpr float HEAD = 0.28f;
    if (v < HEAD) return std::sqrt(std::max(0.0f, 1 - (HEAD - v) * (HEAD - v) / (HEAD * HEAD)));
    const float tail = 1 - (v - HEAD) / (1 - HEAD);
    return std::max(0.0f, std::pow(tail, 1.4f) * (1 + 0.12f * std::sin(v * 19 + static_cast<float>(k) * 2.3f)));
  };
  const auto inside = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 2.0f;
    const float v = (static_cast<float>(y) + 0.5f) / fh;
    const float r = profile(v) * half * (0.55f + 0.45f * std::min(1.0f, v * 4));
    return r <= 0.3f ? 2.0f : std::fabs(static_cast<float>(x) + 0.5f - cx) / r;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = inside(x, y);
      const float v = (static_cast<float>(y) + 0.5f) / fh;
      if (d < 1) {
        const float heat = (1 - d) * (1.15f - v * 0.8f);
        img.set(x, y,
                heat > 0.62f   ? C_WHITE
                : heat > 0.38f ? shade(CYAN, 14)
                : heat > 0.18f ? shade(CYAN, 11)
                               : shade(CYAN, 8));
      } else if (inside(x - 1, y) < 1 || inside(x + 1, y) < 1 || inside(x, y - 1) < 1 || inside(x, y + 1) < 1) {
        img.set(x, y, shade(BLUE, 3));
      }
    }
  return img;
}

Image missile_pod() {
  const SpriteSize s = gsize(147);
  Relief r(s.w, s.h);
  r.tube({0, -8}, {0, 9}, 5, 6, STEEL, 0.95f);
  r.dome({0, -8}, 4, 4, 6, RED, 1.05f, 1);
  r.slab({{-6, 6}, {-3, 4}, {-3, 12}, {-6, 12}}, 1, 2, STEEL, 0.9f);
  r.slab({{6, 6}, {3, 4}, {3, 12}, {6, 12}}, 1, 2, STEEL, 0.9f);
  r.paint_poly({{-5, -2}, {5, -2}, {5, 0}, {-5, 0}}, GOLD, 1.0f);
  return r.render(1.1f);
}

Image missile() {
  const SpriteSize s = gsize(148);
  Relief r(s.w, s.h);
  r.tube({0, -12}, {0, 6}, 2.6f, 4, STEEL, 1.05f);
  r.dome({0, -14}, 2.6f, 6, 4, RED, 1.1f);
  r.slab({{-6, 8}, {-2, 2}, {-2, 8}}, 1, 2, RED, 0.9f);
  r.slab({{6, 8}, {2, 2}, {2, 8}}, 1, 2, RED, 0.9f);
  Image img = r.render(1.1f);
  glow(img, static_cast<float>(s.w) / 2, 36, 3.2f, 12, FIRE, 1.1f);
  glow(img, static_cast<float>(s.w) / 2, 31, 1.5f, 4, GOLD, 1.3f);
  return img;
}

}  // namespace vs::pack
