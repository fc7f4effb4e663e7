#include "tools/palette.h"

#include <algorithm>
#include <cmath>

namespace vs::pack {

namespace {

struct Rgbf {
  float r, g, b;
};

Rgb6 to6(Rgbf c) {
  const auto q = [](float v) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v * 63.0f)), 0, 63));
  };
  return {q(c.r), q(c.g), q(c.b)};
}

Rgbf mix(Rgbf a, Rgbf b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A ramp through three key colours: near-black, the full colour at step 10,
// and a pale highlight at step 15.
void put_ramp(Palette& p, int base, Rgbf dark, Rgbf full, Rgbf light) {
  for (int s = 0; s < RAMP_STEPS; ++s) {
    Rgbf c = s <= 10 ? mix(dark, full, std::pow(s / 10.0f, 0.9f)) : mix(full, light, (s - 10) / 5.0f);
    p[static_cast<size_t>(base + s)] = to6(c);
  }
}

// One ramp row as the table reads: dark, full, light (0..1 each).
struct RampDef {
  Ramp base;
  Rgbf dark, full, light;
};

constexpr RampDef ramps[] = {
    {STEEL, {0.04f, 0.05f, 0.07f}, {0.50f, 0.55f, 0.62f}, {0.92f, 0.95f, 1.00f}},
    {BLUE, {0.02f, 0.03f, 0.10f}, {0.20f, 0.42f, 0.88f}, {0.80f, 0.92f, 1.00f}},
    {RED, {0.08f, 0.01f, 0.02f}, {0.78f, 0.14f, 0.12f}, {1.00f, 0.78f, 0.66f}},
    {FIRE, {0.10f, 0.00f, 0.00f}, {1.00f, 0.55f, 0.05f}, {1.00f, 1.00f, 0.88f}},
    {GREEN, {0.01f, 0.06f, 0.02f}, {0.25f, 0.70f, 0.22f}, {0.85f, 1.00f, 0.70f}},
    {VIOLET, {0.05f, 0.02f, 0.09f}, {0.52f, 0.28f, 0.80f}, {0.92f, 0.82f, 1.00f}},
    {CYAN, {0.00f, 0.06f, 0.09f}, {0.10f, 0.75f, 0.88f}, {0.85f, 1.00f, 1.00f}},
    {GOLD, {0.09f, 0.05f, 0.00f}, {0.90f, 0.65f, 0.12f}, {1.00f, 0.97f, 0.70f}},
    {RUST, {0.06f, 0.03f, 0.02f}, {0.55f, 0.34f, 0.20f}, {0.95f, 0.82f, 0.64f}},
    {NAVY, {0.00f, 0.00f, 0.02f}, {0.12f, 0.16f, 0.36f}, {0.50f, 0.58f, 0.82f}},
    {PINK, {0.08f, 0.00f, 0.06f}, {0.88f, 0.22f, 0.66f}, {1.00f, 0.82f, 0.95f}},
    {OLIVE, {0.04f, 0.05f, 0.02f}, {0.50f, 0.52f, 0.28f}, {0.92f, 0.92f, 0.70f}},
    {SAND, {0.06f, 0.05f, 0.04f}, {0.60f, 0.55f, 0.48f}, {0.98f, 0.95f, 0.88f}},
};

// Indices 0..15: black, the game's fixed colours, and plain colours for the
// free slots. 248..255: accents. The score caption is colour 1 inside an
// outline of 14: a near-black navy, so that the letters read as calm dark
// strokes cut out of the yellow.
constexpr Rgbf low16[16] = {
    {0.00f, 0.00f, 0.00f}, {0.04f, 0.05f, 0.16f}, {0.20f, 0.22f, 0.26f}, {0.42f, 0.44f, 0.50f},
    {0.95f, 0.12f, 0.10f}, {0.10f, 0.45f, 0.15f}, {0.45f, 0.28f, 0.12f}, {0.70f, 0.72f, 0.76f},
    {0.10f, 0.10f, 0.16f}, {0.20f, 0.35f, 0.95f}, {0.30f, 0.90f, 0.30f}, {0.30f, 0.90f, 0.95f},
    {0.95f, 0.35f, 0.30f}, {0.90f, 0.35f, 0.90f}, {1.00f, 0.88f, 0.16f}, {1.00f, 1.00f, 1.00f},
};

constexpr Rgbf accents[8] = {
    {1.00f, 1.00f, 0.60f}, {0.60f, 1.00f, 1.00f}, {1.00f, 0.60f, 1.00f}, {0.60f, 1.00f, 0.60f},
    {1.00f, 0.70f, 0.40f}, {0.40f, 0.70f, 1.00f}, {0.30f, 0.00f, 0.00f}, {0.00f, 0.10f, 0.20f},
};

}  // namespace

Palette standard_palette() {
  Palette p{};
  for (int i = 0; i < 16; ++i) p[static_cast<size_t>(i)] = to6(low16[i]);
  // The story glows pale cyan-white in the middle of the screen and fades
  // to deep blue at the edges; 16 also shows through the ship's canopy.
  for (int i = 0; i < 16; ++i) {
    const float t = i / 15.0f;
    const Rgbf bright{0.96f, 1.00f, 1.00f}, mid{0.35f, 0.70f, 0.95f}, edge{0.03f, 0.06f, 0.22f};
    const Rgbf c = t < 0.5f ? mix(bright, mid, t * 2.0f) : mix(mid, edge, (t - 0.5f) * 2.0f);
    p[static_cast<size_t>(STORY + i)] = to6(c);
  }
  for (int i = 0; i < 8; ++i) {
    const float v = 1.0f - i / 9.0f;
    p[static_cast<size_t>(POINTER + i)] = to6({v, v, v});
  }
  for (const RampDef& r : ramps) put_ramp(p, r.base, r.dark, r.full, r.light);
  for (int i = 0; i < 8; ++i) p[static_cast<size_t>(ACCENT + i)] = to6(accents[i]);
  return p;
}

Palette gameover_palette() {
  Palette p = standard_palette();
  for (Rgb6& c : p) {
    const float r = c.r / 63.0f, g = c.g / 63.0f, b = c.b / 63.0f;
    const float y = 0.3f * r + 0.59f * g + 0.11f * b;
    // Keep about half of the hue, so that ramps of the same brightness (a
    // red flier over grey plating) stay apart; wash the rest in red.
    const Rgbf tint{std::min(1.0f, y * 1.25f + 0.04f), y * 0.45f, y * 0.40f};
    c = to6(mix(tint, {r * 0.85f, g * 0.6f, b * 0.6f}, 0.55f));
  }
  return p;
}

std::array<uint8_t, 768> palette_bytes(const Palette& p) {
  std::array<uint8_t, 768> out{};
  for (size_t i = 0; i < 256; ++i) {
    const uint8_t v[3] = {p[i].r, p[i].g, p[i].b};
    // The game keeps the top six bits; the low two repeat the high ones so
    // that other viewers see 63 as 255.
    for (size_t k = 0; k < 3; ++k) out[i * 3 + k] = static_cast<uint8_t>((v[k] << 2) | (v[k] >> 4));
  }
  return out;
}

std::array<uint8_t, 3> display_rgb(const Rgb6& c) {
  const auto e = [](uint8_t v) { return static_cast<uint8_t>((v << 2) | (v >> 4)); };
  return {e(c.r), e(c.g), e(c.b)};
}

}  // namespace vs::pack
