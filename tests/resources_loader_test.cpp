// The loader's built-in size tables and its checks of the data files, on
// bytes in memory: lengths, record headers against their table entries,
// boss headers against the file length, and files that are no regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "data_dir.h"
#include "fixtures.h"
#include "platform/files.h"
#include "render/pcx.h"
#include "resources/resources.h"

namespace vs {
namespace {

using Bytes = std::vector<uint8_t>;

// The size tables are the layout of the original's two sheets: a player's
// own ggechar.chr and gfnt.fnt must load, so no entry may change. Both are
// pinned whole by a hash of their entries; a few entries are spelled out
// for what they are.
TEST(ResourcesSizeTables, HoldTheRecordSizesOfBothSheets) {
  struct Spot {
    const char* what;
    int size, want;
  };
  const Spot spots[] = {
      {"grim[0..7]: the menu's cursor frames", gecharsize[0], 3082},
      {"grim[7]", gecharsize[7], 3082},
      {"grim[8]: the ship, also the window icon", gecharsize[8], 5317},
      {"grim[62]: the special weapon's plane", gecharsize[62], 7602},
      {"grim[147]: a missile pod", gecharsize[147], 354},
      {"grim[158]: the last record", gecharsize[158], 2248},
      {"pics[0]: the menu's play line, highlighted", gfntsize[0], 6694},
      {"pics[47]: the last record", gfntsize[47], 364},
  };
  for (const Spot& s : spots) EXPECT_EQ(s.size, s.want) << s.what;
  // The file lengths that the loader demands.
  EXPECT_EQ(std::accumulate(gecharsize.begin(), gecharsize.end(), 0), GGECHAR_BYTES);
  EXPECT_EQ(std::accumulate(gfntsize.begin(), gfntsize.end(), 0), GFNT_BYTES);
  EXPECT_EQ(GGECHAR_BYTES, 352286);
  EXPECT_EQ(GFNT_BYTES, 167964);
  EXPECT_EQ(TILE_BYTES, 327680);
  EXPECT_EQ(test::hash_ints(gecharsize), 0x1d7a2e5f74ec370aull) << "an entry of gecharsize changed";
  EXPECT_EQ(test::hash_ints(gfntsize), 0x106751dbaa0617fdull) << "an entry of gfntsize changed";
}

// A sheet of solid records, w x 1 each, that fits its table exactly.
template <size_t N>
Bytes sheet_for(const std::array<int, N>& sizes) {
  Bytes b;
  for (int size : sizes) {
    const auto rec = test::solid_sprite(size - 4, 1, 7);
    b.insert(b.end(), rec.begin(), rec.end());
  }
  return b;
}

// Where record i starts in a sheet.
template <size_t N>
size_t offset_of(const std::array<int, N>& sizes, size_t i) {
  return static_cast<size_t>(std::accumulate(sizes.begin(), sizes.begin() + static_cast<long>(i), 0));
}

TEST(ResourcesChecks, SheetsMustFitTheirTablesRecordByRecord) {
  const Bytes good = sheet_for(gecharsize);
  ASSERT_FALSE(check_sheet("ggechar.chr", good, gecharsize));
  struct Case {
    std::string name;
    size_t record;  // whose header is changed
    int w, h;       // to these sizes
    const char* says;
  };
  // Same length, headers that lie: first, middle and last record; a shape
  // of the same area is fine (only the size has to agree).
  const std::vector<Case> cases = {
      {"first record wider", 0, 3079, 1, "record 0"},
      {"a middle record taller", 75, 56, 2, "record 75"},
      {"last record of zero pixels", 158, 0, 0, "record 158"},
      {"last record one pixel short", 158, 2243, 1, "record 158"},
      {"product past 32 bits", 158, 65535, 65535, "record 158"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes b = good;
    const size_t at = offset_of(gecharsize, c.record);
    b[at] = static_cast<uint8_t>(c.w & 0xFF);
    b[at + 1] = static_cast<uint8_t>(c.w >> 8);
    b[at + 2] = static_cast<uint8_t>(c.h & 0xFF);
    b[at + 3] = static_cast<uint8_t>(c.h >> 8);
    const auto e = check_sheet("ggechar.chr", b, gecharsize);
    ASSERT_TRUE(e);
    EXPECT_NE(e->message().find(c.says), std::string::npos) << e->message();
  }
  Bytes same_area = good;
  const size_t at = offset_of(gecharsize, 75);  // 60 bytes: 56 pixels
  same_area[at] = 7;
  same_area[at + 2] = 8;
  EXPECT_FALSE(check_sheet("ggechar.chr", same_area, gecharsize));
  for (const size_t n : {size_t{0}, good.size() - 1, good.size() + 1}) {
    Bytes b = good;
    b.resize(n, 0);
    EXPECT_TRUE(check_sheet("ggechar.chr", b, gecharsize)) << n << " bytes";
  }
  EXPECT_FALSE(check_sheet("gfnt.fnt", sheet_for(gfntsize), gfntsize));
}

TEST(ResourcesChecks, BossFileLengthMustMatchItsHeader) {
  struct Case {
    std::string name;
    Bytes file;
    bool ok;
  };
  Bytes huge_header = {0xFF, 0xFF, 0xFF, 0xFF};  // 65535 x 65535, but 4 bytes long
  const std::vector<Case> cases = {
      {"empty", {}, false},
      {"three bytes", {1, 0, 1}, false},
      {"zero-sized sprite", {0, 0, 0, 0}, true},
      {"12x7", test::solid_sprite(12, 7, 3), true},
      {"header larger than the file", huge_header, false},
      {"one byte short",
       [] {
         auto b = test::solid_sprite(12, 7, 3);
         b.pop_back();
         return b;
       }(),
       false},
      {"one byte over",
       [] {
         auto b = test::solid_sprite(12, 7, 3);
         b.push_back(0);
         return b;
       }(),
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!check_sprite_file("eboss1.mid", c.file), c.ok) << c.name;
  }
}

TEST(ResourcesChecks, PicturesNeedHeaderMarkerAndPalette) {
  for (const size_t n : {size_t{0}, size_t{128}, size_t{896}, size_t{897}, size_t{5000}}) {
    const Bytes b(n, 0);
    EXPECT_EQ(!check_pcx("fly.pcx", b), n >= static_cast<size_t>(PCX_MIN_FILE)) << n << " bytes";
  }
}

// Anything but a regular file is refused by its kind before it is opened,
// so an endless device cannot fill memory and a FIFO without a writer
// cannot hang the start (the test would never return); a regular file
// past the bound is refused by its size (a sparse file: nothing written).
TEST(ResourcesChecks, OnlyRegularFilesOfBoundedSizeAreRead) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a device"},
      {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a named pipe"},
      {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
      {"missing", [](const auto&) {}, "cannot open: No such file"},
      {"too large",
       [](const auto& p) {
         std::ofstream(p).close();
         std::filesystem::resize_file(p, (65u << 20));
       },
       "is too large"},
  };
  for (const Case& c : cases) {
    const std::string dir = test::fresh_dir("special");
    c.make(std::filesystem::path(dir) / "tile.map");
    Bytes out;
    const auto e = read_file(DataDir{dir}, "tile.map", out);
    ASSERT_TRUE(e) << c.what;
    EXPECT_NE(e->message().find("tile.map"), std::string::npos) << e->message();
    EXPECT_NE(e->message().find(c.reason), std::string::npos) << c.what << ": " << e->message();
  }
}

// The shared reader's bound: a file of exactly the bound is read whole,
// one byte more is refused and leaves nothing behind.
TEST(ResourcesChecks, ReaderTakesFilesUpToItsBoundExactly) {
  const std::string dir = test::fresh_dir("bound");
  const std::string path = join_path(dir, "ten");
  std::ofstream(path, std::ios::binary) << "0123456789";
  Bytes out;
  std::string why;
  EXPECT_EQ(read_whole_file(path, 10, out, why), ReadStatus::ok);
  EXPECT_EQ(out.size(), 10u);
  EXPECT_EQ(read_whole_file(path, 9, out, why), ReadStatus::too_large);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(read_whole_file(join_path(dir, "none"), 10, out, why), ReadStatus::cannot_open);
  EXPECT_NE(why.find("cannot open"), std::string::npos) << why;

  EXPECT_EQ(join_path("", "go1.pcx"), "go1.pcx");
  EXPECT_EQ(join_path("data", "go1.pcx"), "data/go1.pcx");
  EXPECT_EQ(join_path("data/", "go1.pcx"), "data/go1.pcx");
}

}  // namespace
}  // namespace vs
