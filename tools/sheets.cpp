// The two sprite sheets: every record in index order, each the size that
// the game's tables give it.
#include <cstdio>
#include <cstdlib>

#include "tools/sprite_sizes.h"
#include "tools/sprites.h"

namespace vs::pack {

namespace {

// Builds the two sprite sheets in memory and joins their records into bytes. make_grim and
// make_pics walk their index range in order, draw one image per index and compare it with the
// compile-time size table before going on. A sprite's index is its place in the vector, and
// sheet_bytes keeps that order.
Image grim_sprite(int i, const Fonts& f) {
  const SpriteSize s = grim_size[static_cast<size_t>(i)];
  if (i <= 7) return cursor_frame(i);
  if (i == 8) return player_ship();
  // The earlier returns have taken 0..8, so only 9..15 get here, as frames 0..6.
  if (i <= 15) return exhaust_frame(i - 9);
  if (i == 17) return stock_icon();
  if (i >= 18 && i <= 20) return diver(i - 18);
  if (i >= 22 && i <= 37) return turret(i - 22);
  if (i >= 38 && i <= 43) return flier(i - 38);
  if (i >= 44 && i <= 49) return swing_piece(i - 44, true);
  if (i >= 50 && i <= 55) return swing_piece(i - 50, false);
  if (i >= 56 && i <= 61) return swing_body(i - 56, s.w, s.h);
  if (i == 62) return special_plane();
  if (i >= 63 && i <= 66) return main_shot(i - 63);
  if (i >= 67 && i <= 74) return saucer(i - 67);
  if (i == 75) return small_bullet();
  if (i == 76) return large_bullet();
  if (i >= 77 && i <= 84) return explosion(i - 77, s.w, s.h);
  if (i == 87) return carrier();
  // Sizes vary within a run, so they are passed in: 104 becomes kind 2, frame 0 at 27x23, while
  // 105 is 29x23.
  if (i >= 88 && i <= 103) return item_frame(1, i - 88, s.w, s.h, f);
  if (i >= 104 && i <= 119) return item_frame(2, i - 104, s.w, s.h, f);
  if (i >= 120 && i <= 123) return support_ship(i - 120);
  if (i >= 124 && i <= 130) return support_shot(i - 124, s.w, s.h);
  if (i >= 131 && i <= 146) return item_frame(3, i - 131, s.w, s.h, f);
  if (i == 147) return missile_pod();
  if (i == 148) return missile();
  if (i >= 153 && i <= 158) return boss_shot(i - 153);
  // The gaps still need an image, or every later record would move down an index.
  return spare(s.w, s.h, i);  // 16, 21, 85, 86, 149..152: not drawn
}

void check_size(const Image& img, SpriteSize s, const char* sheet, int i) {
  // The pixel count is tested too, since width and height can agree while the buffer does not:
  // record 8, at 69x77, must hold 5313 pixels.
  if (img.w != s.w || img.h != s.h || img.px.size() != static_cast<size_t>(s.w * s.h)) {
    std::fprintf(stderr, "mkdata: %s record %d is %dx%d, its table wants %dx%d\n", sheet, i, img.w, img.h, s.w, s.h);
    std::abort();
  }
}

}  // namespace

std::vector<Image> make_grim(const Fonts& f) {
  std::vector<Image> out;
  for (int i = 0; i < GRIM_COUNT; ++i) {
    out.push_back(grim_sprite(i, f));
    check_size(out.back(), grim_size[static_cast<size_t>(i)], "ggechar.chr", i);
  }
  return out;
}

std::vector<Image> make_pics(const Fonts& f, Lang lang) {
  std::vector<Image> out;
  for (int i = 0; i < PICS_COUNT; ++i) {
    out.push_back(frontend_picture(i, f, lang));
    check_size(out.back(), pics_size[static_cast<size_t>(i)], "gfnt.fnt", i);
  }
  return out;
}

std::vector<uint8_t> sheet_bytes(const std::vector<Image>& sprites) {
  std::vector<uint8_t> out;
  for (const Image& s : sprites) {
    const auto r = sprite_record(s);
    // Records are appended back to back with no separator or index added here.
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

}  // namespace vs::pack
