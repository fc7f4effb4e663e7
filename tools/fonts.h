// Text from a free TrueType font (fonts-nanum) through FreeType, as
// coverage masks that the art colours itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vs::pack {

struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> a;  // coverage 0..255
  uint8_t at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : a[static_cast<size_t>(y * w + x)];
  }
};

std::vector<char32_t> utf8_decode(const std::string& s);

class Typeface {
public:
  // Opens the font file; ok() tells whether it worked.
  explicit Typeface(const std::string& path);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;
  bool ok() const { return face_ != nullptr; }
  const std::string& path() const { return path_; }
  // The text on one line at `px` pixels per em, cropped to its ink, with
  // `letter` extra pixels between characters and a horizontal stretch.
  Mask render(const std::string& utf8, int px, int letter = 0, float stretch = 1.0f) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  void* face_ = nullptr;
  std::string path_;
};

// The fonts the pack uses, looked up in the system font folders.
// `name` is a file name such as "NanumSquareB.ttf"; empty when missing.
std::string find_font(const std::string& name);

// The two faces of the pack: bold captions and the regular face.
struct Fonts {
  std::unique_ptr<Typeface> bold, regular;
  std::string error;  // set when a font is missing
};
Fonts open_fonts();

}  // namespace vs::pack
