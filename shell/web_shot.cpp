// The browser build writes no PNG files: the page has no --shot option, and
// the browser's own screenshot takes the canvas.
#include "shell/shot.h"

namespace vs {

bool write_png_shot(const std::string& path, const uint8_t*, const uint8_t*, std::string& error, OutputFile::Name) {
  error = path + ": screenshots are written by the desktop build only";
  return false;
}

}  // namespace vs
