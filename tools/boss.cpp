// The boss: a violet battleship in three images. The body is drawn at
// (x, y) and the wings at (x -/+ 125, y - 27); the wings' solid spans
// cover their hit boxes (30..220 beside the centre, 30..70 above it) and
// their cannons stand where the volleys leave, 90 beside and 15 above.
#include <cmath>

#include "tools/palette.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

constexpr int BODY_W = 96, BODY_H = 150;
constexpr int WING_W = 200, WING_H = 100;

Image body() {
  Relief r(BODY_W, BODY_H);
  // Wing roots, under the hull.
  r.slab({{-47, -60}, {47, -60}, {47, -36}, {-47, -36}}, 4, 5, STEEL, 0.8f);
  const std::vector<Pt> hull = mirrored(
      {{0, -74}, {-18, -72}, {-30, -60}, {-30, -30}, {-27, 10}, {-22, 40}, {-12, 62}, {0, 73}});
  r.slab(hull, 9, 12, VIOLET, 1.0f);
  // Armour plates down the spine.
  r.slab(mirrored({{0, -64}, {-14, -60}, {-16, -36}, {0, -32}}), 3, 4, STEEL, 0.95f, 11);
  r.slab(mirrored({{0, 14}, {-17, 18}, {-12, 48}, {0, 56}}), 3, 4, STEEL, 0.9f, 10);
  // The bridge dome with the main gun under it.
  r.dome({0, -14}, 15, 15, 10, VIOLET, 1.1f, 10);
  r.dome({0, -14}, 8, 8, 6, PINK, 1.15f, 17);
  r.tube({0, -2}, {0, 26}, 4, 5, STEEL, 1.0f, 14);
  r.tube({0, 24}, {0, 29}, 5, 5, SAND, 0.7f, 14);
  r.paint_poly(mirrored({{0, 62}, {-12, 56}, {-8, 66}, {0, 73}}), RED, 1.0f);
  r.paint_poly({{-29, -30}, {-24, -30}, {-21, 14}, {-26, 14}}, RED, 0.9f);
  r.paint_poly({{29, -30}, {24, -30}, {21, 14}, {26, 14}}, RED, 0.9f);
  for (int i = 0; i < 4; ++i) {
    const float y = -28 + static_cast<float>(i) * 10;
    r.groove({-20, y}, {-8, y + 2}, 1.2f);
    r.groove({20, y}, {8, y + 2}, 1.2f);
  }
  r.paint_poly(mirrored({{0, 30}, {-20, 32}, {-16, 40}, {0, 38}}), VIOLET, 0.45f);
  for (int i = 0; i < 4; ++i) {
    const float y = 22 + static_cast<float>(i) * 6;
    r.glow_ellipse({-19, y}, 1.5f, 1, shade(FIRE, 13));
    r.glow_ellipse({19, y}, 1.5f, 1, shade(FIRE, 13));
  }
  r.glow_ellipse({0, -14}, 3, 3, shade(PINK, 15));
  r.glow_ellipse({-9, -70}, 3, 2, shade(CYAN, 14));
  r.glow_ellipse({9, -70}, 3, 2, shade(CYAN, 14));
  r.glow_ellipse({-40, -48}, 1.5f, 1.5f, shade(GOLD, 15));
  r.glow_ellipse({40, -48}, 1.5f, 1.5f, shade(GOLD, 15));
  return r.render(1.0f);
}

// The left wing; the right one is the same model mirrored (and lit as
// the right side).
Image wing(bool right) {
  Relief r(WING_W, WING_H);
  r.place.flip = right;
  // Model (0, 0) is the wing image's centre: 125 left of the boss and 27
  // above it. The wing box spans x -95..95, y -43..-3 here.
  const std::vector<Pt> wing = {{99, -46}, {-70, -46}, {-92, -40}, {-99, -26}, {-96, -8},
                                {-80, -1}, {-40, 2},   {20, 2},    {99, 0}};
  r.slab(wing, 8, 9, VIOLET, 0.85f);
  // Depth on the wide wing: a raised armour deck stepping up towards the
  // root, the trailing edge falling into shadow, lit vents along it.
  r.slab({{-60, -44}, {60, -44}, {70, -30}, {-50, -30}}, 3, 4, VIOLET, 0.95f, 9);
  r.slab({{-30, -42}, {50, -42}, {56, -34}, {-24, -34}}, 2, 3, STEEL, 0.85f, 13);
  // The wing's back half turns away from the light: a darker band below
  // the spar line, darkest at the trailing edge.
  r.paint_poly({{-92, -24}, {99, -24}, {99, -6}, {-96, -8}}, VIOLET, 0.62f);
  r.paint_poly({{-80, -6}, {99, -6}, {99, 0}, {20, 2}, {-40, 2}, {-80, -1}}, VIOLET, 0.42f);
  // A claw at the tip reaching forward, armour under the root.
  r.slab({{-99, -30}, {-78, -4}, {-80, 34}, {-90, 40}, {-97, 14}}, 5, 8, VIOLET, 0.85f);
  r.slab({{99, -8}, {60, -4}, {66, 22}, {99, 30}}, 5, 7, STEEL, 0.8f);
  r.slab({{-20, -50}, {10, -50}, {6, -44}, {-16, -44}}, 2, 3, STEEL, 0.9f, 6);
  r.slab({{55, -50}, {90, -50}, {86, -44}, {59, -44}}, 2, 3, STEEL, 0.9f, 6);
  // A heavy engine out on the wing...
  r.tube({-52, -44}, {-52, 16}, 10, 10, STEEL, 0.95f, 4);
  r.dome({-52, 16}, 10, 8, 8, VIOLET, 1.0f, 8);
  // ...and the twin-shot cannon near the root, muzzle at (35, 12).
  r.tube({35, -40}, {35, 6}, 11, 11, STEEL, 1.0f, 4);
  r.tube({35, 0}, {35, 26}, 4, 5, SAND, 0.9f, 12);
  r.tube({35, 24}, {35, 28}, 5, 5, STEEL, 0.6f, 12);
  r.dome({35, -24}, 8, 8, 6, VIOLET, 1.1f, 12);
  r.paint_poly({{-99, -26}, {-92, -40}, {-70, -46}, {-62, -46}, {-88, -20}, {-96, -8}}, RED, 0.95f);
  for (int i = 0; i < 5; ++i) {
    const float x = 80 - static_cast<float>(i) * 18;
    r.groove({x, -44}, {x - 4, 0}, 1.4f);
  }
  r.groove({-85, -24}, {95, -24}, 1.0f);
  for (int i = 0; i < 6; ++i) {
    const float x = -28 + static_cast<float>(i) * 9;
    r.groove({x, -14}, {x, -9}, 1.5f);
    r.glow_ellipse({x, -11.5f}, 1, 2, shade(FIRE, i % 2 ? 12 : 14));
  }
  r.glow_ellipse({-52, -46}, 7, 2, shade(CYAN, 14));
  r.glow_ellipse({-52, -46}, 3, 1, C_WHITE);
  r.glow_ellipse({35, -24}, 2.5f, 2.5f, shade(PINK, 15));
  r.glow_ellipse({-94, -26}, 1.5f, 1.5f, shade(RED, 15));
  r.glow_ellipse({-86, 34}, 2, 2, shade(PINK, 15));
  r.glow_ellipse({80, 18}, 1.5f, 1.5f, shade(GOLD, 15));
  return r.render(1.0f);
}

}  // namespace

std::array<Image, 3> boss_images() { return {body(), wing(false), wing(true)}; }

}  // namespace vs::pack
