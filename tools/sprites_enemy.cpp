// The enemies: straight fliers, side crossers, staged divers, turrets,
// the three-piece swinging enemy and the item carrier.
#include <cmath>

#include "tools/palette.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

void flame(Image& img, float cx, float top, float len, float wid, int k, bool down) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float t = down ? (y + 0.5f - top) / len : (top - y - 0.5f) / len;
      if (t < 0 || t > 1) continue;
      const float half = wid * (1 - t) * (0.8f + 0.2f * std::sin(static_cast<float>(y + k * 3)));
      const float d = std::fabs(x + 0.5f - cx) / std::max(0.4f, half);
      if (d >= 1) continue;
      const float v = (1 - d) * (1 - t * 0.7f) + 0.2f;
      img.set(x, y, banded(FIRE, std::min(1.0f, v * 1.1f)));
    }
}

}  // namespace

Image flier(int k) {
  const SpriteSize s = gsize(38);
  Relief r(s.w, s.h);
  // A red fighter diving nose down; its hit box runs from 16 above the
  // centre to 36 below, so the body sits low and the flame burns above.
  r.slab({{-4, -2}, {-24, 10}, {-24, 17}, {-5, 13}}, 2.5f, 3, RED, 0.9f);
  r.slab({{4, -2}, {24, 10}, {24, 17}, {5, 13}}, 2.5f, 3, RED, 0.9f);
  r.slab({{-3, -14}, {-12, -16}, {-12, -11}, {-3, -6}}, 1.5f, 2, STEEL, 0.9f);
  r.slab({{3, -14}, {12, -16}, {12, -11}, {3, -6}}, 1.5f, 2, STEEL, 0.9f);
  r.slab(mirrored({{0, -16}, {-5, -14}, {-6, 4}, {-5, 24}, {-2, 33}, {0, 35}}), 4, 6, RED, 1.05f);
  r.paint_poly(mirrored({{0, 20}, {-5, 20}, {-3, 30}, {0, 31}}), STEEL, 1.1f);
  r.dome({0, 12}, 2.6f, 5, 8, CYAN, 1.0f);
  r.paint_poly({{-24, 10}, {-19, 7}, {-19, 15}, {-24, 17}}, STEEL, 1.2f);
  r.paint_poly({{24, 10}, {19, 7}, {19, 15}, {24, 17}}, STEEL, 1.2f);
  // Wing-tip lamps blink in turn.
  r.glow_ellipse({-21, 13}, 1.2f, 1.2f, (k % 3 == 0) ? C_WHITE : shade(RED, 6));
  r.glow_ellipse({21, 13}, 1.2f, 1.2f, (k % 3 == 1) ? C_WHITE : shade(RED, 6));
  Image img = r.render(1.1f);
  const float cx = static_cast<float>(s.w / 2) + 0.5f;
  flame(img, cx, static_cast<float>(s.h / 2 - 16), 10.0f + static_cast<float>((k * 5) % 7), 3.5f, k, false);
  return img;
}

Image saucer(int k) {
  const SpriteSize s = gsize(67);
  Relief r(s.w, s.h);
  // A disc with a glass dome and a ring of lamps that runs round.
  r.dome({0, 2}, 29, 20, 6, GREEN, 0.9f);
  r.dome({0, 2}, 22, 15, 8, STEEL, 1.0f, 0);
  r.dome({0, 0}, 11, 9, 9, CYAN, 1.05f, 3);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * PI / 4 + static_cast<float>(k) * PI / 16;
    r.groove({std::cos(a) * 13, 2 + std::sin(a) * 9}, {std::cos(a) * 21, 2 + std::sin(a) * 14}, 1.0f);
  }
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * PI / 4 + static_cast<float>(k) * PI / 16;
    const bool lit = (i + k) % 4 == 0;
    r.glow_ellipse({std::cos(a) * 25.5f, 2 + std::sin(a) * 17.5f}, 1.6f, 1.4f, lit ? C_WHITE : shade(GOLD, 11));
  }
  r.glow_ellipse({-3, -3}, 2.5f, 1.5f, shade(CYAN, 15));
  return r.render(1.1f);
}

Image diver(int stage) {
  const SpriteSize s = gsize(18);
  Relief r(s.w, s.h);
  r.place.cy += 6;  // the body sits low: its box runs to 36 below the centre
  // A violet dive bomber; its wings sweep back further at each stage.
  const float sweep = static_cast<float>(stage) * 6;
  const float span = 21 - static_cast<float>(stage) * 4;
  r.slab({{-4, -8}, {-span, -12 - sweep}, {-span + 3, -4 - sweep}, {-5, 10}}, 2.5f, 3, VIOLET, 0.95f);
  r.slab({{4, -8}, {span, -12 - sweep}, {span - 3, -4 - sweep}, {5, 10}}, 2.5f, 3, VIOLET, 0.95f);
  r.slab(mirrored({{0, -22}, {-5, -18}, {-7, 0}, {-5, 18}, {0, 26}}), 4, 6, VIOLET, 1.05f);
  r.slab({{-2, -22}, {-10, -26}, {-9, -20}, {-3, -16}}, 1, 2, PINK, 0.9f);
  r.slab({{2, -22}, {10, -26}, {9, -20}, {3, -16}}, 1, 2, PINK, 0.9f);
  r.paint_poly(mirrored({{0, 8}, {-6, 6}, {-5, 18}, {0, 26}}), PINK, 1.0f);
  r.dome({0, 2}, 3, 6, 8, GOLD, 1.1f);
  r.glow_ellipse({-span + 2, -9 - sweep}, 1.3f, 1.3f, shade(PINK, 14));
  r.glow_ellipse({span - 2, -9 - sweep}, 1.3f, 1.3f, shade(PINK, 14));
  Image img = r.render(1.1f);
  if (stage == 2) flame(img, static_cast<float>(s.w / 2) + 0.5f, static_cast<float>(s.h / 2 + 6 - 22), 12, 3, 0, false);
  return img;
}

Image turret(int dir) {
  const SpriteSize s = gsize(22);
  Relief r(s.w, s.h);
  // A fixed octagonal emplacement...
  r.slab(regular({0, 0}, 35, 8, PI / 8), 5, 5, OLIVE, 0.85f);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * PI / 4;
    r.dome({std::sin(a) * 29, -std::cos(a) * 29}, 2, 2, 3, STEEL, 1.0f, 4);
  }
  r.slab(regular({0, 0}, 25, 16), 3, 3, STEEL, 0.7f, 4);
  // ...and a head with twin guns that turns to face the player. Direction
  // 0 is straight down, 4 right, 8 up, 12 left.
  r.place.angle = -static_cast<float>(dir) * PI / 8;
  r.tube({-5, 4}, {-5, 38}, 2.8f, 4, STEEL, 1.0f, 9);
  r.tube({5, 4}, {5, 38}, 2.8f, 4, STEEL, 1.0f, 9);
  r.tube({-5, 36}, {-5, 39}, 3.2f, 4, SAND, 0.7f, 9);
  r.tube({5, 36}, {5, 39}, 3.2f, 4, SAND, 0.7f, 9);
  r.slab(mirrored({{0, -20}, {-11, -16}, {-17, -4}, {-15, 10}, {-9, 18}, {0, 20}}), 5, 7, OLIVE, 1.05f, 6);
  r.paint_poly({{-15, -6}, {15, -6}, {15, -2}, {-15, -2}}, RED, 0.9f);
  r.dome({0, -8}, 5, 4, 4, CYAN, 1.0f, 12);
  return r.render(1.1f);
}

Image swing_piece(int k, bool left) {
  const SpriteSize s = gsize(44);
  Relief r(s.w, s.h);
  // An armoured claw that turns as it swings out; the right piece is the
  // mirror image of the left.
  const float turn = static_cast<float>(k) * PI / 6 * (left ? -1.0f : 1.0f);
  r.place.angle = turn;
  if (!left) r.place.scale = 1;
  const float m = left ? 1.0f : -1.0f;
  r.dome({0, 0}, 15, 15, 8, RUST, 1.0f);
  r.slab({{m * -10, -12}, {m * -23, -16}, {m * -19, -4}, {m * -10, -2}}, 2, 4, GOLD, 0.9f);
  r.slab({{m * -10, 12}, {m * -23, 16}, {m * -19, 4}, {m * -10, 2}}, 2, 4, GOLD, 0.9f);
  r.slab({{m * 8, -6}, {m * 20, -3}, {m * 20, 3}, {m * 8, 6}}, 2, 5, STEEL, 1.0f, 2);
  r.dome({0, 0}, 6, 6, 5, PINK, 1.1f, 7);
  r.glow_ellipse({0, 0}, 2.2f, 2.2f, shade(PINK, 15));
  return r.render(1.1f);
}

Image swing_body(int k, int w, int h) {
  Relief r(w, h);
  // The core that holds the two claws: an orb, and while the claws are half
  // out, crackling tethers of energy reaching for them. The frames differ
  // in height from 15 to 52 rows; the orb keeps one size where it fits
  // (shrinking only in the flattest frame), or it would jump in size as the
  // claws swing.
  const float core = std::min(static_cast<float>(h) / 2 - 1, 11.0f);
  const bool tether = w > 3 * h;
  r.dome({0, 0}, core * 1.1f, core, 8, VIOLET, 1.0f);
  r.dome({0, 0}, core * 0.5f, core * 0.5f, 4, PINK, 1.15f, 6);
  Image img = r.render(1.1f);
  if (!tether) {
    // Short horns of energy on the sides.
    for (int side = -1; side <= 1; side += 2)
      for (int x = 0; x < w; ++x) {
        const float d = std::fabs(static_cast<float>(x - w / 2)) - core * 1.1f;
        if (d < 0 || (x - w / 2) * side < 0) continue;
        const float len = static_cast<float>(w) / 2 - core * 1.1f;
        const float t = d / std::max(1.0f, len);
        const int y = h / 2 + static_cast<int>(std::lround(std::sin(t * PI * 2 + static_cast<float>(k)) * 2));
        if (t < 1) img.set(x, y, banded(PINK, 1.0f - t * 0.6f));
      }
    return img;
  }
  for (int x = 0; x < w; ++x) {
    const float dx = std::fabs(static_cast<float>(x - w / 2));
    if (dx < core) continue;
    const float wave = std::sin(dx * 0.35f + static_cast<float>(k) * 1.3f) * (static_cast<float>(h) / 2 - 3) *
                       std::sin(std::min(1.0f, (dx - core) / 10) * PI / 2);
    const int y = h / 2 + static_cast<int>(std::lround(wave));
    img.set(x, y, C_WHITE);
    img.set(x, y - 1, shade(PINK, 12));
    img.set(x, y + 1, shade(PINK, 9));
  }
  return img;
}

Image carrier() {
  const SpriteSize s = gsize(87);
  Relief r(s.w, s.h);
  // A cargo pod to shoot open for the item inside. Gold with dark straps,
  // so that it stands out from the grey hull plating as well as from space,
  // and lamps in the colours of the three items between the straps.
  r.dome({0, 0}, 12.5f, 12.5f, 9, GOLD, 1.05f);
  r.slab({{-12, -2.5f}, {12, -2.5f}, {12, 2.5f}, {-12, 2.5f}}, 1, 2, RUST, 0.45f, 8);
  r.slab({{-2.5f, -12}, {2.5f, -12}, {2.5f, 12}, {-2.5f, 12}}, 1, 2, RUST, 0.45f, 8);
  r.dome({0, 0}, 4.5f, 4.5f, 4, CYAN, 1.15f, 9);
  r.glow_ellipse({-1, -1}, 1.5f, 1.5f, C_WHITE);
  r.glow_ellipse({-6.5f, -6.5f}, 1.6f, 1.6f, shade(RED, 13));
  r.glow_ellipse({6.5f, -6.5f}, 1.6f, 1.6f, shade(BLUE, 13));
  r.glow_ellipse({-6.5f, 6.5f}, 1.6f, 1.6f, shade(GREEN, 13));
  return r.render(1.1f);
}

}  // namespace vs::pack
