#include "tools/pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/captions.h"
#include "tools/lettering.h"
#include "tools/palette.h"
#include "tools/sprites.h"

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
      if (out > 0 && h > 1 - 0.0022f * stars) c = h > 1 - 0.0004f * stars ? C_WHITE : shade(NAVY, 9 + static_cast<int>(hash01(y, x, 3) * 5));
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

// Chrome lettering: bright sky above the middle line, dark ground below.
void chrome(Image& img, const Mask& m, int x0, int y0, int top_ramp, int low_ramp) {
  letter(img, m, x0, y0, {top_ramp, 0, 0, shade(NAVY, 1), 3});
  letter(img, m, x0, y0, {top_ramp, 0, 0, shade(top_ramp, 12), 1});
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      if (m.at(i, j) <= 110) continue;
      const float t = static_cast<float>(j) / static_cast<float>(m.h);
      const int x = x0 + i, y = y0 + j;
      if (t < 0.52f) img.set(x, y, banded(top_ramp, 1.0f - t * 0.9f));
      else img.set(x, y, banded(low_ramp, 0.35f + (t - 0.52f) * 1.2f));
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
  const Mask title = f.bold->render("VSHOOT", 112, 4);
  chrome(img, title, (PIC_W - title.w) / 2, 48, CYAN, BLUE);
  const Mask sub = f.bold->render(caption("부이리 대 노가리", lang), 30, 3);
  letter(img, sub, (PIC_W - sub.w) / 2, 180, {GOLD, 1.0f, 0.7f, shade(RUST, 1), 2});
  return img;
}

Image menu_background(const Fonts& f) {
  (void)f;
  Image img = space(8, 0.7f, 0.8f);
  // Header band for the screen titles, a panel for the menu and settings.
  darken_box(img, 0, 0, PIC_W - 1, 84, STEEL, 0.1f);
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
      for (int x = 0; x < 9; ++x) img.set(c.first + x, c.second + y, banded(GOLD, 0.5f + 0.05f * static_cast<float>(x + y)));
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
