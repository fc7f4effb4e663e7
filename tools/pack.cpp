/*
 * Draws the art once into an Art, then turns that Art into the named byte buffers of the pack;
 * nothing here touches the disk. The fonts and the language act only while the art is drawn, so
 * pack_files needs neither.
 */
#include "tools/pack.h"

#include "tools/audio_pack.h"
#include "tools/hangul_font.h"
#include "tools/palette.h"
#include "tools/pcx_writer.h"
#include "tools/pictures.h"
#include "tools/sprites.h"
#include "tools/tiles.h"

namespace vs::pack {

Art make_art(const Fonts& f, Lang lang) {
  Art a;
  a.lang = lang;
  a.grim = make_grim(f);
  a.pics = make_pics(f, lang);
  a.tiles = make_tiles();
  const auto boss = boss_images();
  a.boss.assign(boss.begin(), boss.end());
  a.logo = logo_picture(f, lang);
  a.menu = menu_background(f);
  a.gameover = gameover_picture(f, lang);
  a.hangul = make_hangul_fnt();
  return a;
}

// Spelled out by hand, apart from pack_files: a file added, dropped or moved there must change
// here too, or the two orders part.
const std::vector<std::string>& pack_names() {
  static const std::vector<std::string> names = {
      "gpics.pcx",  "go1.pcx",    "fly.pcx",    "bground.pcx", "ggechar.chr", "gfnt.fnt",
      "eboss1.mid", "eboss1.lef", "eboss1.rgt", "tile.map",    "HANGUL.FNT",  "test1.wav",
      "test3.wav",  "test4.wav",  "th2.wav",    "l1.wav",      "thunder.wav", "deatmetl.mod"};
  return names;
}

std::vector<PackFile> pack_files(const Art& a) {
  const Palette std_pal = standard_palette();
  std::vector<PackFile> out;
  out.push_back({"gpics.pcx", pcx_file(palette_picture(), std_pal)});
  // The game-over indices are meant for this palette; the other three pictures share the standard
  // one.
  out.push_back({"go1.pcx", pcx_file(a.gameover, gameover_palette())});
  out.push_back({"fly.pcx", pcx_file(a.logo, std_pal)});
  out.push_back({"bground.pcx", pcx_file(a.menu, std_pal)});
  out.push_back({"ggechar.chr", sheet_bytes(a.grim)});
  out.push_back({"gfnt.fnt", sheet_bytes(a.pics)});
  // boss must hold at least three images, in this order: the body, then its left and right parts.
  out.push_back({"eboss1.mid", sprite_record(a.boss[0])});
  out.push_back({"eboss1.lef", sprite_record(a.boss[1])});
  out.push_back({"eboss1.rgt", sprite_record(a.boss[2])});
  out.push_back({"tile.map", tile_bytes(a.tiles)});
  out.push_back({"HANGUL.FNT", a.hangul});
  for (const char* w : {"test1.wav", "test3.wav", "test4.wav", "th2.wav", "l1.wav", "thunder.wav"})
    out.push_back({w, make_effect(w)});
  out.push_back({"deatmetl.mod", make_module()});
  return out;
}

}  // namespace vs::pack
