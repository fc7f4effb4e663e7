#include "tools/pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "tools/captions.h"
#include "tools/lettering.h"
#include "tools/palette.h"
#include "tools/sprites.h"
#include "resources/texts.h"

namespace vs::pack {

namespace {

struct Calm {
  int x0, y0, x1, y1;  // no stars here, and the nebula fades out around it
};

// Deep space: a dark nebula in navy and violet, and stars.
Image space(int seed, float nebula, float stars, Calm calm = {-1, -1, -1, -1}) {
  Image img(PIC_W, PIC_H);
  for (int y = 0; y < PIC_H; ++y)
    for (int x = 0; x < PIC_W; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float out = static_cast<float>(std::max({calm.x0 - x, x - calm.x1, calm.y0 - y, y - calm.y1}));
      const float quiet = calm.x0 < 0 ? 1.0f : std::clamp(out / 40.0f, 0.0f, 1.0f);
      const float n = 0.42f + (fractal_noise(fx / 140, fy / 140, seed, 5) - 0.42f) * (0.3f + 0.7f * quiet);
      const float m = fractal_noise(fx / 90 + 7, fy / 90 + 3, seed + 9, 4);
      const float cloud = std::max(0.0f, n - 0.42f) * 2.2f * nebula;
      // Inside the clouds a finer noise draws filaments and brighter
      // cores, so that they read as lit gas rather than flat blots.
      const float fil = fractal_noise(fx / 28 + 5, fy / 28 + 1, seed + 21, 3);
      const float v = cloud * (0.55f + 1.1f * (fil - 0.5f)) + std::max(0.0f, m - 0.58f) * cloud * 1.2f;
      int c = banded(NAVY, 0.03f + cloud * 0.4f);
      if (v > 0.8f) c = banded(PINK, 0.18f + (v - 0.8f) * 0.6f);
      else if (v > 0.3f && m > 0.5f) c = banded(VIOLET, 0.08f + (v - 0.3f) * 0.55f);
      else if (v > 0.35f) c = banded(NAVY, 0.2f + (v - 0.35f) * 0.6f);
      const float h = hash01(x, y, seed + 1);
      if (out > 0 && h > 1 - 0.0022f * stars)
        c = h > 1 - 0.0004f * stars ? C_WHITE : shade(NAVY, 9 + static_cast<int>(hash01(y, x, 3) * 5));
      img.set(x, y, c);
    }
  return img;
}

void planet(Image& img, float cx, float cy, float r, int ramp, int seed) {
  // Lit from the left and a little above, so that the terminator crosses
  // the visible face and the night side falls off into space.
  const float lx = -0.84f, ly = -0.40f, lz = 0.30f;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float dx = (x + 0.5f - cx) / r, dy = (y + 0.5f - cy) / r;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 1.03f) continue;
      const float facing = dx * lx + dy * ly;
      if (d2 > 1) {
        // A thin atmosphere, bright on the day side only.
        if (facing > 0.1f) img.set(x, y, banded(CYAN, 0.35f + facing * 0.5f));
        continue;
      }
      const float dz = std::sqrt(1 - d2);
      const float diff = std::max(0.0f, facing + dz * lz);
      // Cloud belts along the latitude, stretched storms, a soft edge.
      const float belts = fractal_noise(dx * 2.5f + 10, dy * 9, seed, 4);
      const float storm = fractal_noise(dx * 6 + 3, dy * 14 + 7, seed + 5, 3);
      const float inner = 0.62f + 0.55f * (belts - 0.5f) + 0.3f * std::max(0.0f, storm - 0.6f);
      float v = (0.04f + 0.9f * std::pow(diff, 0.8f)) * inner;
      // Hand-placed highlight: a paler glint where the light strikes.
      if (diff > 0.93f) v += 0.12f;
      const float rim = std::pow(1 - dz, 4.0f);
      img.set(x, y, rim > 0.45f && diff > 0.25f ? banded(CYAN, 0.35f + rim * 0.4f) : banded(ramp, v));
    }
}

// The mask grown by r pixels all round (a disc): strokes heavier than the
// font's own bold, as the period's logos were cut.
Mask emboldened(const Mask& m, int r) {
  Mask out;
  out.w = m.w + 2 * r;
  out.h = m.h + 2 * r;
  out.a.assign(static_cast<size_t>(out.w * out.h), 0);
  for (int j = 0; j < out.h; ++j)
    for (int i = 0; i < out.w; ++i) {
      uint8_t v = 0;
      for (int dj = -r; dj <= r; ++dj)
        for (int di = -r; di <= r; ++di)
          if (di * di + dj * dj <= r * r) v = std::max(v, m.at(i - r + di, j - r + dj));
      out.a[static_cast<size_t>(j * out.w + i)] = v;
    }
  return out;
}

// A chrome wordmark with weight: a solid extrusion falling to the lower
// right, a dark outline round face and extrusion, and a face of bright
// sky above the middle line and dark ground below it, bevelled (a lit
// rim on the edges facing the upper-left light, a shaded one on the
// others) and split by a white horizon.
void chrome(Image& img, const Mask& m, int x0, int y0, int top_ramp, int low_ramp) {
  constexpr int DEPTH = 7;
  const auto ink = [&](int i, int j) { return m.at(i, j) > 110; };
  // Outline round the whole solid, then the extrusion, deepest first.
  for (int j = -3; j < m.h + DEPTH + 3; ++j)
    for (int i = -3; i < m.w + DEPTH + 3; ++i) {
      bool near = false;
      for (int k = 0; k <= DEPTH && !near; ++k)
        for (int dj = -2; dj <= 2 && !near; ++dj)
          for (int di = -2; di <= 2 && !near; ++di)
            if (di * di + dj * dj <= 5) near = ink(i - k + di, j - k + dj);
      if (near) img.set(x0 + i, y0 + j, shade(NAVY, 0));
    }
  for (int k = DEPTH; k >= 1; --k)
    for (int j = 0; j < m.h; ++j)
      for (int i = 0; i < m.w; ++i)
        if (ink(i, j) && !ink(i + k, j + k))
          img.set(x0 + i + k, y0 + j + k, banded(low_ramp, 0.14f + 0.2f * static_cast<float>(DEPTH - k) / DEPTH));
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      if (!ink(i, j)) continue;
      const float t = static_cast<float>(j) / static_cast<float>(m.h);
      float level = t < 0.5f ? 1.0f - t * 0.85f : 0.3f + (t - 0.5f) * 1.3f;
      const int ramp = t < 0.5f ? top_ramp : low_ramp;
      const bool lit = !ink(i - 1, j - 1) || !ink(i - 2, j - 2) || !ink(i - 3, j - 3);
      const bool shaded = !ink(i + 1, j + 1) || !ink(i + 2, j + 2);
      if (lit) level += 0.3f;
      else if (shaded) level -= 0.22f;
      const int horizon = static_cast<int>(0.5f * static_cast<float>(m.h));
      img.set(x0 + i, y0 + j,
              j == horizon || (lit && level > 1.1f) ? C_WHITE : banded(ramp, std::clamp(level, 0.05f, 1.0f)));
    }
}

void darken_box(Image& img, int x0, int y0, int x1, int y1, int ramp, float level) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) img.set(x, y, banded(ramp, level));
}

void bevel_frame(Image& img, int x0, int y0, int x1, int y1, int t) {
  for (int k = 0; k < t; ++k) {
    const float v = 0.35f + 0.5f * std::sin(static_cast<float>(k + 1) / static_cast<float>(t + 1) * PI);
    for (int x = x0 + k; x <= x1 - k; ++x) {
      img.set(x, y0 + k, banded(STEEL, v + 0.15f));
      img.set(x, y1 - k, banded(STEEL, v - 0.2f));
    }
    for (int y = y0 + k; y <= y1 - k; ++y) {
      img.set(x0 + k, y, banded(STEEL, v + 0.1f));
      img.set(x1 - k, y, banded(STEEL, v - 0.2f));
    }
  }
}

// The English edition's credit. The game draws its logo caption at
// (350, 300) in large Hangul, 32 pixels high; in English it has only the
// 8-pixel ROM font for it, one line from (350, 300) to (462, 307). So the
// picture carries the credit at the Korean one's size, from the same left
// edge just under that line, which then reads as its small heading; the
// line's own place stays dark.
void credit(Image& img, const Fonts& f) {
  std::string text;
  for (const char8_t c : texts_for(Lang::en).logo_caption_text)
    text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Mask m = fitted(*f.bold, text, 30, 250, 2);
  letter(img, m, 350, 316, {GOLD, 1.0f, 0.72f, shade(RUST, 1), 2});
}

void header_band(Image& img, const Fonts& f) {
  // The rust planet's limb along the bottom of the band, dark side up.
  Image strip = space(5, 0.8f, 1.0f);
  planet(strip, 320, 1450, 1380, RUST, 4);
  for (int y = 0; y <= 84; ++y)
    for (int x = 0; x < PIC_W; ++x) img.set(x, y, strip.get(x, y));
  const Image ship = player_ship_scaled(90, 90, 0.9f, 0.6f);
  blit(ship, 40, -4, img);
  blit(scaled(flier(0), 19, 27), 540, 14, img);
  blit(scaled(flier(2), 15, 22), 585, 44, img);
  blit(scaled(saucer(1), 30, 24), 490, 46, img);
  const Mask title = emboldened(f.bold->render("VSHOOT", 46, 7), 2);
  chrome(img, title, 320 - title.w / 2 - 3, 40 - title.h / 2 - 3, CYAN, BLUE);
}

}  // namespace

Image logo_picture(const Fonts& f, Lang lang) {
  // The credit caption is drawn by the game at (350, 300) in large text:
  // that place stays dark and starless.
  Image img = space(5, 1.0f, 1.0f, {340, 290, 565, 342});
  planet(img, 110, 720, 340, RUST, 4);
  // Distant enemies.
  blit(scaled(flier(0), 25, 36), 520, 130, img);
  blit(scaled(flier(2), 20, 29), 575, 180, img);
  blit(scaled(saucer(1), 40, 32), 470, 200, img);
  // The hero's ship climbing, its flame behind it.
  const Image ship = player_ship_scaled(200, 210, 2.3f, 0.25f);
  const Image flame = scaled(exhaust_frame(2), 58, 78);
  blit(flame, 110, 334, img);  // at the tail of the turned ship
  blit(ship, 60, 165, img);
  const Mask title = emboldened(f.bold->render("VSHOOT", 104, 16), 3);
  chrome(img, title, (PIC_W - title.w) / 2 - 3, 40, CYAN, BLUE);
  const Mask sub = f.bold->render(caption("부이리 대 노가리", lang), 30, 3);
  letter(img, sub, (PIC_W - sub.w) / 2, 180, {GOLD, 1.0f, 0.7f, shade(RUST, 1), 2});
  if (lang == Lang::en) credit(img, f);
  return img;
}

Image menu_background(const Fonts& f) {
  Image img = space(8, 0.7f, 0.8f);
  // Header band: on the menu and the quit prompt it shows the title over
  // a strip of the logo's scene; the settings screens put their title
  // plate (at least 230 x 60, centred on (320, 40)) over its middle, so
  // the wordmark stays inside that, and the ships at the ends.
  header_band(img, f);
  for (int x = 0; x < PIC_W; ++x) {
    img.set(x, 85, C_DARK_EDGE);
    img.set(x, 86, shade(GOLD, 9));
    img.set(x, 87, C_DARK_EDGE);
  }
  darken_box(img, 52, 118, 587, 428, NAVY, 0.05f);
  for (int y = 120; y < 428; y += 16)
    for (int x = 54; x < 586; ++x) img.set(x, y, shade(NAVY, 3));
  for (int x = 60; x < 586; x += 16)
    for (int y = 120; y < 427; ++y) img.set(x, y, shade(NAVY, 3));
  bevel_frame(img, 44, 110, 595, 436, 8);
  for (const auto& c : {std::pair{44, 110}, std::pair{587, 110}, std::pair{44, 428}, std::pair{587, 428}})
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        img.set(c.first + x, c.second + y, banded(GOLD, 0.5f + 0.05f * static_cast<float>(x + y)));
  // Screen border.
  bevel_frame(img, 0, 0, PIC_W - 1, PIC_H - 1, 6);
  // Footer lamps.
  for (int x = 60; x < 590; x += 40) {
    img.set(x, 458, shade(CYAN, 14));
    img.set(x + 1, 458, shade(CYAN, 10));
    img.set(x - 1, 458, shade(CYAN, 10));
  }
  return img;
}

Image gameover_picture(const Fonts& f, Lang lang) {
  Image img = space(12, 1.2f, 0.8f);
  planet(img, 470, 560, 260, FIRE, 9);
  // The wreck of the ship tumbling towards the planet, burning.
  const Image wreck = player_ship_scaled(170, 170, 1.8f, 2.5f);
  blit(wreck, 100, 250, img);
  for (int k = 0; k < 3; ++k) {
    const Image boom = explosion(1 + k, 48, 44);
    blit(boom, 130 + k * 45, 270 + k * 30, img);
  }
  const Mask over = f.bold->render("GAME OVER", 88, 6);
  chrome(img, over, (PIC_W - over.w) / 2, 70, GOLD, FIRE);
  const Mask ko = f.bold->render(caption("게임 오버", lang), 34, 4);
  letter(img, ko, (PIC_W - ko.w) / 2, 178, {SAND, 1.0f, 0.75f, shade(RED, 1), 2});
  const Mask key = f.bold->render(caption("스페이스 바를 누르세요", lang), 20, 2);
  letter(img, key, (PIC_W - key.w) / 2, 440, {SAND, 0.9f, 0.7f, shade(RED, 0), 1});
  return img;
}

Image palette_picture() {
  Image img(PIC_W, PIC_H);
  for (int y = 0; y < PIC_H; ++y)
    for (int x = 0; x < PIC_W; ++x) img.set(x, y, (y / 30) * 16 + x / 40);
  return img;
}

}  // namespace vs::pack
