#include "shell/shot.h"

#include <png.h>

#include <vector>

#include "platform/video.h"

namespace vs {
namespace {

// libpng reports through these; the error jumps back to write_png_shot
// and the reason goes into its message instead of a line of libpng's own.
void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

void on_png_write(png_structp png, png_bytep bytes, png_size_t n) {
  auto* file = static_cast<OutputFile*>(png_get_io_ptr(png));
  if (!file->write(bytes, n)) png_longjmp(png, 1);
}
void on_png_flush(png_structp) {}

}  // namespace

bool write_png_shot(const std::string& path, const uint8_t* pixels, const uint8_t* dac, std::string& error,
                    OutputFile::Name name) {
  OutputFile file;
  if (!file.open(path, name)) {
    error = file.message();
    return false;
  }
  std::vector<uint8_t> row(640 * 3);  // before setjmp: a longjmp must not skip its destructor
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // A picture cut short goes, so that every PNG left is whole.
    error = file.failed() ? file.message() : file.shown_path() + ": cannot write: libpng ran out of memory";
    file.discard();
    return false;
  }
  png_set_write_fn(png, &file, on_png_write, on_png_flush);
  png_set_IHDR(png, info, 640, 480, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = pixels[y * 640 + x];
      for (int k = 0; k < 3; ++k) row[static_cast<size_t>(x * 3 + k)] = dac_level8(dac[c * 3 + k]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (!file.finish()) {
    error = file.message();
    return false;
  }
  return true;
}

}  // namespace vs
