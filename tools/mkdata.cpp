// mkdata: writes the free data pack.
//
//   mkdata DIR            the eighteen data files into DIR (created if needed)
//   mkdata --preview DIR  the same, and PNG contact sheets (preview_*.png)
//   mkdata --lang en DIR  the English edition: captions and titles in English
//                         (the default, --lang ko, is the Korean pack)
//   mkdata --icon N FILE  the game's icon, N x N pixels, as a PNG file
//
// The output depends only on this program and the font files of the
// Debian package fonts-nanum: two runs give byte-identical files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "resources/datafiles.h"
#include "tools/fonts.h"
#include "tools/icon.h"
#include "tools/pack.h"
#include "tools/preview.h"

namespace {

// `self`: the name the program was started by, mkdata in the build tree,
// vshoot-mkdata once installed.
void usage(FILE* to, const char* self) {
  std::fprintf(to,
               "usage: %s [--preview] [--lang ko|en] DIR\n"
               "  writes the free data pack (the eighteen data files of vshoot) into DIR;\n"
               "  --preview also writes PNG contact sheets of the art for review;\n"
               "  --lang en writes the English edition (play it with vshoot --lang en)\n"
               "usage: %s --icon N FILE\n"
               "  writes the game's icon (the ship, N x N pixels, 16 to 1024) as a PNG file\n",
               self, self);
}

bool write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  bool preview = false;
  vs::Lang lang = vs::Lang::ko;
  std::string dir;
  const std::string name = argc > 0 && argv[0][0] != '\0' ? std::filesystem::path(argv[0]).filename().string()
                                                          : "mkdata";
  const char* self = name.c_str();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--icon") {
      const int size = i + 2 < argc ? std::atoi(argv[i + 1]) : 0;
      if (size < 16 || size > 1024) {
        usage(stderr, self);
        return 2;
      }
      std::string err;
      if (!vs::pack::write_ship_icon(argv[i + 2], size, err)) {
        std::fprintf(stderr, "%s: %s\n", self, err.c_str());
        return 1;
      }
      return 0;
    }
    if (a == "--preview") {
      preview = true;
    } else if (a == "--lang" || a.starts_with("--lang=")) {
      // Both forms, as the game takes its options.
      const std::string l = a != "--lang" ? a.substr(7) : i + 1 < argc ? argv[++i] : "";
      if (l != "ko" && l != "en") {
        std::fprintf(stderr, "%s: --lang takes ko or en\n", self);
        usage(stderr, self);
        return 2;
      }
      lang = l == "en" ? vs::Lang::en : vs::Lang::ko;
    } else if (a == "--help" || a == "-h") {
      usage(stdout, self);
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n", self, a.c_str());
      usage(stderr, self);
      return 2;
    } else if (dir.empty()) {
      dir = a;
    } else {
      std::fprintf(stderr, "%s: more than one directory given\n", self);
      usage(stderr, self);
      return 2;
    }
  }
  if (dir.empty()) {
    usage(stderr, self);
    return 2;
  }
  // The player's own data folder holding the original game's files: the
  // pack would replace them.
  if (const std::string player = vs::xdg_user_data_dir(); !player.empty() && vs::data_files_held(dir) > 0) {
    std::error_code same;
    if (std::filesystem::equivalent(dir, player, same)) {
      std::fprintf(stderr,
                   "%s: %s is your own data folder and holds game files, which the free pack would replace; "
                   "write it into another folder\n",
                   self, dir.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "%s: %s: cannot create the directory\n", self, dir.c_str());
    return 1;
  }
  const vs::pack::Fonts fonts = vs::pack::open_fonts();
  if (!fonts.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", self, fonts.error.c_str());
    return 1;
  }
  const vs::pack::Art art = vs::pack::make_art(fonts, lang);
  for (const vs::pack::PackFile& f : vs::pack::pack_files(art)) {
    if (f.bytes.empty()) {
      std::fprintf(stderr, "%s: %s: nothing was generated\n", self, f.name.c_str());
      return 1;
    }
    if (!write_file(std::filesystem::path(dir) / f.name, f.bytes)) {
      std::fprintf(stderr, "%s: %s: cannot write\n", self, (std::filesystem::path(dir) / f.name).string().c_str());
      return 1;
    }
  }
  if (preview) {
    std::string err;
    if (!vs::pack::write_previews(dir, art, fonts, err)) {
      std::fprintf(stderr, "%s: %s\n", self, err.c_str());
      return 1;
    }
  }
  return 0;
}
