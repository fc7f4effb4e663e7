#include "shell/shot.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/video.h"

namespace vs {
namespace {

// libpng reports through these; the error jumps back to write_png_shot
// and the reason goes into its message instead of a line of libpng's own.
void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_png_shot(const std::string& path, const uint8_t* pixels, const uint8_t* dac, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    error = path + ": cannot create: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  const bool regular = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode);
  // A picture cut short is removed, so that every PNG left is whole.
  const auto failed = [&](int err) {
    error = path + ": cannot write: " + std::strerror(err != 0 ? err : EIO);
    if (regular) std::remove(path.c_str());
    return false;
  };
  std::vector<uint8_t> row(640 * 3);  // before setjmp: a longjmp must not skip its destructor
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  errno = 0;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    const int err = errno;
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return failed(err);
  }
  png_init_io(png, f);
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
  errno = 0;
  const bool flushed = std::fflush(f) == 0;
  const int err = errno;
  if (std::fclose(f) != 0 || !flushed) return failed(flushed ? errno : err);
  return true;
}

}  // namespace vs
