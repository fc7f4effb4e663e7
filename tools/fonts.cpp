#include "tools/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "render/johab.h"

namespace vs::pack {

struct Typeface::Impl {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
};

std::vector<char32_t> utf8_decode(const std::string& s) {
  const std::u8string_view u(reinterpret_cast<const char8_t*>(s.data()), s.size());
  std::vector<char32_t> out;
  for (size_t i = 0; i < u.size();) {
    const Utf8Char c = utf8_at(u, i);
    out.push_back(c.cp);
    // The loop moves on by the decoded length, so it relies on utf8_at returning at least 1.
    i += c.len;
  }
  return out;
}

Typeface::Typeface(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
  if (path.empty() || FT_Init_FreeType(&impl_->lib) != 0) return;
  if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    return;
  }
  face_ = impl_->face;
}

// The face goes before the library, because FT_Done_FreeType also destroys the faces it still
// holds. The checks cover a constructor that stopped halfway.
Typeface::~Typeface() {
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

Mask Typeface::render(const std::string& utf8, int px, int letter, float stretch) const {
  Mask m;
  if (!face_) return m;
  FT_Face face = impl_->face;
  // stretch widens only the horizontal size: px = 20 with 1.5 gives 30 by 20. This changes the
  // shared face although the method is const, so one Typeface must not render on two threads at
  // once.
  FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(std::lround(px * stretch)), static_cast<FT_UInt>(px));
  const int asc = static_cast<int>(face->size->metrics.ascender >> 6);
  // FreeType metrics are in 1/64 pixel and the descender is negative, so -192 becomes 3 rows.
  const int desc = static_cast<int>(-face->size->metrics.descender >> 6);
  const auto text = utf8_decode(utf8);
  // First pass: width.
  int pen = 0;
  std::vector<int> xs;
  for (char32_t c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) continue;
    xs.push_back(pen);
    pen += static_cast<int>(face->glyph->advance.x >> 6) + letter;
  }
  // A margin of px on each side leaves room for glyphs that reach outside their advance.
  const int W = pen + px * 2, H = asc + desc + 4;
  std::vector<uint8_t> canvas(static_cast<size_t>(W * H), 0);
  pen = px;
  for (char32_t c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned q = 0; q < bm.width; ++q) {
        const int x = pen + g->bitmap_left + static_cast<int>(q);
        const int y = 2 + asc - g->bitmap_top + static_cast<int>(r);
        if (x < 0 || y < 0 || x >= W || y >= H) continue;
        uint8_t& d = canvas[static_cast<size_t>(y * W + x)];
        // Keeping the larger coverage lets overlapping glyphs join without erasing or overflowing
        // each other.
        d = std::max(d, bm.buffer[r * static_cast<unsigned>(bm.pitch) + q]);
      }
    pen += static_cast<int>(g->advance.x >> 6) + letter;
  }
  // Crop to the ink.
  int x0 = W, y0 = H, x1 = -1, y1 = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (canvas[static_cast<size_t>(y * W + x)] > 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // Text without ink, such as spaces alone, gives the empty mask.
  if (x1 < 0) return m;
  m.w = x1 - x0 + 1;
  m.h = y1 - y0 + 1;
  m.a.resize(static_cast<size_t>(m.w * m.h));
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      m.a[static_cast<size_t>(y * m.w + x)] = canvas[static_cast<size_t>((y + y0) * W + x + x0)];
  return m;
}

std::string find_font(const std::string& name) {
  static const char* dirs[] = {"/usr/share/fonts/truetype/nanum", "/usr/share/fonts/truetype", "/usr/local/share/fonts",
                               "/usr/share/fonts"};
  namespace fs = std::filesystem;
  for (const char* d : dirs) {
    const fs::path p = fs::path(d) / name;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

Fonts open_fonts() {
  Fonts f;
  const std::string bold = find_font("NanumSquareB.ttf");
  const std::string regular = find_font("NanumGothicBold.ttf");
  f.bold = std::make_unique<Typeface>(bold);
  f.regular = std::make_unique<Typeface>(regular);
  if (!f.bold->ok() || !f.regular->ok())
    f.error =
        "the Korean fonts NanumSquareB.ttf and NanumGothicBold.ttf were not found "
        "(install the Debian package fonts-nanum)";
  return f;
}

}  // namespace vs::pack
