/*
 * Expands indexed images to display colours and stores packed RGB or RGBA rows as a PNG through
 * libpng; an indexed image goes through to_rgb first and its bytes then to write_png.
 */
#include "tools/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vs::pack {

std::vector<uint8_t> to_rgb(const Image& img, const Palette& pal) {
  std::vector<uint8_t> rgb;
  rgb.reserve(img.px.size() * 3);
  for (uint8_t c : img.px) {
    const auto v = display_rgb(pal[c]);
    rgb.insert(rgb.end(), v.begin(), v.end());
  }
  return rgb;
}

bool write_png(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb, std::string& err, bool alpha) {
  const size_t channels = alpha ? 4 : 3;
  // Closes the file on every return path; a null handle is not passed to fclose.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) {
    err = path + ": cannot create";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    err = path + ": out of memory";
    return false;
  }
  // libpng reports errors by jumping back here, so this must be set before the first writing call.
  // A failure in a later row then frees both structs and returns false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    err = path + ": write failed";
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // rgb must hold w * h * channels bytes, with no padding between rows.
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * static_cast<size_t>(w) * channels]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace vs::pack
