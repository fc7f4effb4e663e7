#include "tools/icon.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "tools/palette.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {
// The ship model spans about 70 units nose to tail and wing to wing.
constexpr float SHIP_SPAN = 80.0f;
}  // namespace

bool write_ship_icon(const std::string& path, int size, std::string& err) {
  const Image ship = player_ship_scaled(size, size, static_cast<float>(size) / SHIP_SPAN, 0.0f);
  const Palette pal = standard_palette();
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (size_t i = 0; i < ship.px.size(); ++i) {
    if (ship.px[i] == 0) continue;  // colour 0 is the sprites' transparent colour
    const auto c = display_rgb(pal[ship.px[i]]);
    rgba[i * 4] = c[0];
    rgba[i * 4 + 1] = c[1];
    rgba[i * 4 + 2] = c[2];
    rgba[i * 4 + 3] = 255;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) {
    err = path + ": cannot create";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    err = path + ": write failed";
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * size * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(f.get()) == 0;
}

}  // namespace vs::pack
