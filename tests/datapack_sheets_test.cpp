// The generated pack through the game's own loaders: every record has the
// size its table gives, every file is consumed exactly, two runs agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "fixtures.h"
#include "resources/resources.h"
#include "resources/sizetables.h"
#include "tools/captions.h"
#include "tools/pack.h"

namespace {

// Opened on the first call and kept for the whole run, so each build of the art below draws from
// the same fonts.
const vs::pack::Fonts& fonts() {
  static const vs::pack::Fonts f = vs::pack::open_fonts();
  return f;
}

// The pack is built on first use and then shared by the tests, which read it as the reference
// copy. The check on the fonts is an EXPECT because the lambda returns a value, and gtest's ASSERT
// macros only work in functions returning void; the build therefore goes on after a font error.
const std::vector<vs::pack::PackFile>& files() {
  static const std::vector<vs::pack::PackFile> f = [] {
    EXPECT_TRUE(fonts().error.empty()) << fonts().error;
    return vs::pack::pack_files(vs::pack::make_art(fonts()));
  }();
  return f;
}

// Looks a file up by its exact name, case included. An unknown name records a failure and yields
// an empty vector that outlives the call, so the reference stays valid, but callers must check the
// size before they index into it.
const std::vector<uint8_t>& file(const std::string& name) {
  for (const auto& f : files())
    if (f.name == name) return f.bytes;
  static const std::vector<uint8_t> none;
  ADD_FAILURE() << name << " is not in the pack";
  return none;
}

// Writes the pack to a folder named after the process id, so test processes running at once don't
// overwrite each other's files. The caller removes the folder.
std::string write_pack() {
  const auto dir = std::filesystem::temp_directory_path() / ("vshoot-datapack-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const auto& f : files()) {
    std::ofstream out(dir / f.name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
  }
  return dir.string();
}

// Low byte first: the bytes 0x40 0x01 give 0x140, which is 320. Two readable bytes are needed at
// p.
int u16(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

TEST(DataPack, HasExactlyTheEighteenFilesInTheirSizes) {
  ASSERT_EQ(files().size(), 18u);
  for (size_t i = 0; i < files().size(); ++i) EXPECT_EQ(files()[i].name, vs::pack::pack_names()[i]);
  EXPECT_EQ(file("ggechar.chr").size(), static_cast<size_t>(vs::GGECHAR_BYTES));
  EXPECT_EQ(file("gfnt.fnt").size(), static_cast<size_t>(vs::GFNT_BYTES));
  EXPECT_EQ(file("tile.map").size(), static_cast<size_t>(vs::TILE_BYTES));
  EXPECT_EQ(file("HANGUL.FNT").size(), 11520u);
}

// A record is a four-byte header, width then height, followed by one byte per pixel: 10x5 takes 4
// + 50 = 54 bytes.
TEST(DataPack, EveryRecordHeaderMatchesItsTableEntry) {
  struct Sheet {
    const char* name;
    std::span<const int> sizes;
  };
  for (const Sheet s : {Sheet{"ggechar.chr", vs::gecharsize}, Sheet{"gfnt.fnt", vs::gfntsize}}) {
    const auto& bytes = file(s.name);
    size_t at = 0;
    for (size_t i = 0; i < s.sizes.size(); ++i) {
      ASSERT_LE(at + 4, bytes.size()) << s.name << " ends before record " << i;
      const int w = u16(&bytes[at]), h = u16(&bytes[at + 2]);
      EXPECT_GT(w, 0) << s.name << " record " << i;
      EXPECT_GT(h, 0) << s.name << " record " << i;
      EXPECT_EQ(4 + w * h, s.sizes[i]) << s.name << " record " << i << " is " << w << "x" << h;
      // Steps by the table's size, not the header's, so one wrong header is reported alone and
      // doesn't shift the records after it.
      at += static_cast<size_t>(s.sizes[i]);
    }
    EXPECT_EQ(at, bytes.size()) << s.name << " is not consumed exactly";
  }
  // These files hold a single record and are checked against their own length instead of a table.
  for (const char* b : {"eboss1.mid", "eboss1.lef", "eboss1.rgt"}) {
    const auto& bytes = file(b);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(4u + static_cast<size_t>(u16(&bytes[0]) * u16(&bytes[2])), bytes.size()) << b;
  }
}

TEST(DataPack, TheGameLoadsItWithItsOwnLoaders) {
  const std::string dir = write_pack();
  auto g = vs::test::make_game();
  const vs::DataDir d{dir};
  uint8_t pal[768];
  // Each loader returns an error that tests true on failure. The asserts stop the test there,
  // before the checks below read what the loaders fill in.
  auto err = vs::load_pictures(d, g->res, pal);
  ASSERT_FALSE(err) << err->message();
  err = vs::load_font(d, g->gfx);
  ASSERT_FALSE(err) << err->message();
  err = vs::loadgrim(d, g->res, g->gfx);
  ASSERT_FALSE(err) << err->message();
  for (int i = 0; i < vs::GRIM_COUNT; ++i) {
    const uint8_t* r = g->res.grim[static_cast<size_t>(i)];
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(4 + u16(r) * u16(r + 2), vs::gecharsize[static_cast<size_t>(i)]) << "grim " << i;
  }
  for (int i = 0; i < vs::PICS_COUNT; ++i) {
    const uint8_t* r = g->res.pics[static_cast<size_t>(i)];
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(4 + u16(r) * u16(r + 2), vs::gfntsize[static_cast<size_t>(i)]) << "pics " << i;
  }
  // Tiles are opaque: no pixel of colour 0, which would show as a hole.
  ASSERT_EQ(g->res.tile.size(), static_cast<size_t>(vs::TILE_BYTES));
  // A tile is 1024 bytes, so k / 1024 names the tile: byte 2050 lies in tile 2.
  for (size_t k = 0; k < g->res.tile.size(); ++k) ASSERT_NE(g->res.tile[k], 0) << "tile " << k / 1024;
  std::filesystem::remove_all(dir);
}

TEST(DataPack, TwoRunsAreByteIdentical) {
  // files() is cached, so the second run has to be built afresh here.
  const auto again = vs::pack::pack_files(vs::pack::make_art(fonts()));
  ASSERT_EQ(again.size(), files().size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_TRUE(again[i].bytes == files()[i].bytes) << again[i].name;
}

// mkdata --lang en: the same files in the same layouts, the captions and
// titles in English. Only the pictures with lettering change: the menu,
// button, mark, label and heading records of the front-end sheet, the logo
// and the game-over picture; the spare records and the score digits stay.
TEST(DataPack, TheEnglishEditionChangesOnlyTheLettering) {
  const auto en = vs::pack::pack_files(vs::pack::make_art(fonts(), vs::Lang::en));
  ASSERT_EQ(en.size(), files().size());
  const std::set<std::string> lettered = {"gfnt.fnt", "fly.pcx", "go1.pcx"};
  for (size_t i = 0; i < en.size(); ++i) {
    SCOPED_TRACE(en[i].name);
    ASSERT_EQ(en[i].name, files()[i].name);
    // Checks both ways: a lettered file must differ from its Korean counterpart, and the others
    // must match it byte for byte.
    EXPECT_EQ(en[i].bytes == files()[i].bytes, lettered.count(en[i].name) == 0);
  }
  const auto& ko_sheet = file("gfnt.fnt");
  const auto& en_sheet = en[5].bytes;
  ASSERT_EQ(en[5].name, "gfnt.fnt");
  // std::equal below gets no end for the Korean sheet, so equal sizes keep it within bounds.
  ASSERT_EQ(en_sheet.size(), ko_sheet.size());
  const std::set<int> unlettered = {2, 3, 4, 5, 16, 17, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47};
  size_t at = 0;
  for (int i = 0; i < vs::PICS_COUNT; ++i) {
    const auto n = static_cast<size_t>(vs::gfntsize[static_cast<size_t>(i)]);
    const bool same = std::equal(en_sheet.begin() + static_cast<long>(at), en_sheet.begin() + static_cast<long>(at + n),
                                 ko_sheet.begin() + static_cast<long>(at));
    EXPECT_EQ(same, unlettered.count(i) == 1) << "pics " << i;
    // Both sheets are stepped through with the same record sizes, so equal widths mean equal
    // heights too.
    EXPECT_EQ(u16(&en_sheet[at]), u16(&ko_sheet[at])) << "pics " << i;
    at += n;
  }
}

TEST(DataPack, EveryCaptionHasAnAsciiTranslation) {
  for (const vs::pack::Caption& c : vs::pack::captions()) {
    SCOPED_TRACE(c.ko);
    EXPECT_EQ(vs::pack::caption(c.ko, vs::Lang::ko), c.ko);
    EXPECT_EQ(vs::pack::caption(c.ko, vs::Lang::en), c.en);
    // Space to tilde is printable ASCII; a byte of a multi-byte UTF-8 character falls outside it.
    for (const char* p = c.en; *p; ++p) EXPECT_TRUE(*p >= ' ' && *p <= '~') << c.en;
  }
  EXPECT_EQ(vs::pack::caption("없는 글", vs::Lang::en), "없는 글") << "no translation: the caption itself";
}
