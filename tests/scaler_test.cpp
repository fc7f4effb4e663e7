// The window's own scaler: its vector and plain forms against the
// per-pixel reference, and the reference against SDL's software renderer
// drawing the same picture the way the window used to (a streaming
// texture, a whole-multiple render target, linear filtering), in every
// scaling mode on the outputs players have.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/dac_picture.h"
#include "platform/scaler.h"

namespace vs {
namespace {

struct Output {
  Scaling mode;
  int w, h;
};

std::string name(const Output& o) {
  static const char* modes[] = {"sharp", "integer", "stretch"};
  return std::string(modes[static_cast<int>(o.mode)]) + " " + std::to_string(o.w) + "x" + std::to_string(o.h);
}

// Full screens and windows: whole multiples, sharp with and without a
// whole-multiple step, tall and wide windows, stretched, shrunk.
std::vector<Output> outputs() {
  std::vector<Output> o;
  const int sizes[][2] = {{640, 480},   {1280, 960}, {1920, 1080}, {1366, 768}, {1024, 768}, {1440, 900},
                          {2560, 1440}, {800, 1200}, {1921, 1081}, {1000, 500}, {321, 241},  {500, 470}};
  for (const auto& s : sizes)
    for (Scaling m : {Scaling::sharp, Scaling::integer, Scaling::stretch}) o.push_back({m, s[0], s[1]});
  return o;
}

struct Picture {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 512);
  uint32_t lut[256]{};
  explicit Picture(unsigned seed) {
    std::mt19937 rng(seed);
    // Flat areas and single pixels, so both the filter's sums and its
    // edges show.
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        pixels[static_cast<size_t>(y * 640 + x)] = static_cast<uint8_t>((x / 7 + y / 5) % 3 == 0 ? rng()
                                                                                                 : (x / 16) ^ (y / 12));
    std::vector<uint8_t> dac(768);
    for (auto& d : dac) d = static_cast<uint8_t>(rng() % 64);
    dac_colours(dac.data(), lut);
  }
};

// The output's pixels as 0xRRGGBB (what the window shows), pitch w * 4.
std::vector<uint32_t> rgb(std::vector<uint32_t> p) {
  for (auto& v : p) v &= 0xFFFFFF;
  return p;
}

std::vector<uint32_t> scaled(PictureScaler& s, const Picture& pic, const Output& o) {
  std::vector<uint32_t> out(static_cast<size_t>(o.w) * o.h, 0xFF000000u);
  if (!s.configured(o.mode, o.w, o.h)) s.configure(o.mode, o.w, o.h);
  s.scale(pic.pixels.data(), pic.lut, reinterpret_cast<uint8_t*>(out.data()), o.w * 4);
  return rgb(out);
}

std::vector<uint32_t> reference(const Picture& pic, const Output& o) {
  std::vector<uint32_t> out(static_cast<size_t>(o.w) * o.h);
  scale_picture_reference(o.mode, pic.pixels.data(), pic.lut, reinterpret_cast<uint8_t*>(out.data()), o.w, o.h,
                          o.w * 4);
  return rgb(out);
}

void expect_same(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, const Output& o,
                 const char* what) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], want[i]) << what << ", " << name(o) << ": pixel " << i % static_cast<size_t>(o.w) << ","
                               << i / static_cast<size_t>(o.w);
}

// Each form the processors run (here, as far as this one has them).
TEST(Scaler, VectorAndPlainFormsMatchTheReference) {
  const Picture pic(5);
  PictureScaler widest, avx2(PictureScaler::Vectors::avx2), plain(PictureScaler::Vectors::none);
  for (const Output& o : outputs()) {
    const auto want = reference(pic, o);
    expect_same(scaled(widest, pic, o), want, o, "widest vectors");
    expect_same(scaled(avx2, pic, o), want, o, "AVX2");
    expect_same(scaled(plain, pic, o), want, o, "plain loops");
  }
}

// A scaler kept across frames (tables built once) gives each new
// picture, and a size changed back and forth, the reference's pixels.
TEST(Scaler, KeptAcrossFramesAndSizes) {
  PictureScaler s;
  const Output a{Scaling::sharp, 1920, 1080}, b{Scaling::integer, 1366, 768};
  for (unsigned seed : {1u, 2u, 3u}) {
    const Picture pic(seed);
    expect_same(scaled(s, pic, a), reference(pic, a), a, "kept");
    expect_same(scaled(s, pic, b), reference(pic, b), b, "kept");
  }
}

// The window as SDL's software renderer drew it.
std::vector<uint32_t> sdl_software(const Picture& pic, const Output& o) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.w, o.h, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  void* px = nullptr;
  int pitch = 0;
  SDL_LockTexture(tex, nullptr, &px, &pitch);
  convert_picture(pic.pixels.data(), pic.lut, static_cast<uint8_t*>(px), pitch);
  SDL_UnlockTexture(tex);
  const Area a = picture_area(o.mode, o.w, o.h);
  const SDL_Rect view{a.x, a.y, a.w, a.h};
  const int k = whole_multiple(a.w, a.h);
  const bool exact = a.w == 640 * k && a.h == 480 * k;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_Texture* from = tex;
  SDL_Texture* up = nullptr;
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  if (o.mode != Scaling::integer && !exact) {
    if (k > 1) {
      up = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640 * k, 480 * k);
      SDL_SetRenderTarget(r, up);
      SDL_RenderCopy(r, tex, nullptr, nullptr);
      SDL_SetRenderTarget(r, nullptr);
      from = up;
    }
    SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
  }
  SDL_RenderCopy(r, from, nullptr, &view);
  SDL_RenderPresent(r);
  std::vector<uint32_t> out(static_cast<size_t>(o.w) * o.h);
  for (int y = 0; y < o.h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * o.w], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                static_cast<size_t>(o.w) * 4);
  if (up) SDL_DestroyTexture(up);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return rgb(out);
}

TEST(Scaler, ReferenceIsWhatSdlsSoftwareRendererDrew) {
  const Picture pic(9);
  for (const Output& o : outputs()) expect_same(reference(pic, o), sdl_software(pic, o), o, "SDL");
}

}  // namespace
}  // namespace vs
