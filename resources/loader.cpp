// Reading and checking the data files. Each check names the file and says
// what is wrong; nothing that fails a check reaches a blitter or decoder.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "platform/files.h"
#include "render/buffers.h"
#include "render/pcx.h"
#include "render/renderer.h"
#include "render/text.h"
#include "resources/resources.h"

namespace vs {

namespace {

// Loads the data files into Resources and the Renderer, and reports the first failure as a
// LoadError; an empty optional means success. Each load function goes through read_checked, which
// reads the file under a size limit and then tests its bytes, and only after that are pointers,
// palette, font or decoded pictures taken from them. The sprite sheets carry no index, so checking
// and indexing walk the same size table. The resulting tables are raw pointers into the vectors of
// Resources, which must therefore not be resized while the tables are in use.
std::string bytes(size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// Width and height are 16-bit, low byte first: the bytes 0x40 0x01 give 64 + 256 = 320.
int record_w(const uint8_t* r) { return r[0] | (r[1] << 8); }
int record_h(const uint8_t* r) { return r[2] | (r[3] << 8); }

// Point each table entry at its record inside the sheet (already checked).
template <size_t N>
void index_sheet(const std::vector<uint8_t>& sheet, const std::array<int, N>& sizes,
                 std::array<const uint8_t*, N>& table) {
  // The offset is the sum of the sizes before the entry: with 3082 bytes for each of records 0 to
  // 7, record 8 of "ggechar.chr" starts at 24656.
  size_t off = 0;
  for (size_t i = 0; i < N; ++i) {
    table[i] = sheet.data() + off;
    off += static_cast<size_t>(sizes[i]);
  }
}

}  // namespace

std::string DataDir::path(const char* name) const { return data_file_path(dir, name); }

namespace {

// The most each data file can hold, so that a hostile file costs a few
// times an honest one at most: a picture of the whole 640x512 buffer with
// every pixel a run of its own (two bytes), a sprite as large as the
// buffer, the files of one exact length twice that length.
constexpr size_t PCX_MOST = PCX_HEADER + size_t{2} * BUF_SIZE + PCX_TAIL;
// Four header bytes, then one byte a pixel.
constexpr size_t SPRITE_MOST = 4 + size_t{BUF_SIZE};

// The name is the lookup key, and the kind is a phrase that completes the error text of read_file.
struct FileBound {
  const char* name;
  size_t most;
  const char* kind;
};
// The doubled limits let a file that is slightly too long be read, so that its own check can
// report the exact length expected. A "HANGUL.FNT" of 11521 bytes passes the limit of 23040 and
// then fails in load_font.
constexpr FileBound file_bounds[] = {
    {"gpics.pcx", PCX_MOST, "a PCX picture of 640x512"},
    {"go1.pcx", PCX_MOST, "a PCX picture of 640x512"},
    {"fly.pcx", PCX_MOST, "a PCX picture of 640x512"},
    {"bground.pcx", PCX_MOST, "a PCX picture of 640x512"},
    {"ggechar.chr", 2 * size_t{GGECHAR_BYTES}, "its sprite sheet"},
    {"gfnt.fnt", 2 * size_t{GFNT_BYTES}, "its sprite sheet"},
    {"eboss1.mid", SPRITE_MOST, "a sprite of the whole screen"},
    {"eboss1.lef", SPRITE_MOST, "a sprite of the whole screen"},
    {"eboss1.rgt", SPRITE_MOST, "a sprite of the whole screen"},
    {"tile.map", 2 * size_t{TILE_BYTES}, "its 320 tiles"},
    {"HANGUL.FNT", 2 * size_t{HANGUL_FNT_SIZE}, "its font"},
};

}  // namespace

// The comparison is exact, case included, so callers must spell the name as the table does. A name
// outside the table gets the general limit.
size_t most_bytes(const char* name) {
  for (const FileBound& b : file_bounds)
    if (std::strcmp(b.name, name) == 0) return b.most;
  return MAX_FILE_BYTES;
}

std::optional<LoadError> read_file(const DataDir& d, const char* name, std::vector<uint8_t>& out) {
  const std::string p = d.path(name);
  std::string why;
  const size_t most = most_bytes(name);
  switch (read_whole_file(p, most, out, why)) {
    case ReadStatus::ok: return std::nullopt;
    // For the font this reads "is too large (more than 23040 bytes, the most its font can need)".
    // A name outside the table gets the byte count alone.
    case ReadStatus::too_large: {
      std::string text = "is too large (more than " + bytes(most);
      for (const FileBound& b : file_bounds)
        if (std::strcmp(b.name, name) == 0) text.append(", the most ").append(b.kind).append(" can need");
      return LoadError{p, text + ")"};
    }
    case ReadStatus::out_of_memory: return LoadError{p, "cannot be read: not enough memory for its " + bytes(most)};
    case ReadStatus::cannot_open:
    case ReadStatus::read_error: break;
  }
  return LoadError{p, why};
}

// Only the minimum length is tested; the header fields and pixel runs are not looked at here.
std::optional<LoadError> check_pcx(const char* name, std::span<const uint8_t> b) {
  if (b.size() < static_cast<size_t>(PCX_MIN_FILE))
    return LoadError{name, "is " + bytes(b.size()) + " long; a PCX picture needs at least " +
                               std::to_string(PCX_MIN_FILE) + " (header, palette marker and palette)"};
  return std::nullopt;
}

std::optional<LoadError> check_sheet(const char* name, std::span<const uint8_t> b, std::span<const int> sizes) {
  // The total is compared first, because the loop below reads a header at each offset and relies
  // on all the records lying inside the buffer.
  const size_t expected = static_cast<size_t>(std::accumulate(sizes.begin(), sizes.end(), 0));
  if (b.size() != expected)
    return LoadError{name, "is " + bytes(b.size()) + " long, expected exactly " + bytes(expected)};
  size_t off = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    const uint8_t* r = b.data() + off;
    const long w = record_w(r), h = record_h(r);
    // The header must agree with the table: a record of 60 bytes needs 56 pixels, for instance
    // 8x7.
    if (4 + w * h != sizes[i])
      return LoadError{name, "sprite record " + std::to_string(i) + " at byte " + std::to_string(off) + " is " +
                                 std::to_string(w) + "x" + std::to_string(h) + ", which does not fit its " +
                                 bytes(static_cast<size_t>(sizes[i]))};
    off += static_cast<size_t>(sizes[i]);
  }
  return std::nullopt;
}

// No table gives the size of these files, so the header is measured against the file length:
// 100x50 needs 5004 bytes. The four-byte test has to come first, since reading the header touches
// all four.
std::optional<LoadError> check_sprite_file(const char* name, std::span<const uint8_t> b) {
  if (b.size() < 4) return LoadError{name, "is " + bytes(b.size()) + " long, too short for a sprite header"};
  const long w = record_w(b.data()), h = record_h(b.data());
  if (4 + static_cast<size_t>(w * h) != b.size())
    return LoadError{name, "holds a " + std::to_string(w) + "x" + std::to_string(h) + " sprite header but is " +
                               bytes(b.size()) + " long, expected " + bytes(4 + static_cast<size_t>(w * h))};
  return std::nullopt;
}

namespace {
// Read a file and run one check on it; the error then carries the path.
template <class Check>
std::optional<LoadError> read_checked(const DataDir& d, const char* name, std::vector<uint8_t>& out, Check check) {
  if (auto e = read_file(d, name, out)) return e;
  // The output vector is already filled when the check fails, so a caller must not use it after an
  // error. The checks know just the bare name, which is why the path is put in here.
  if (auto e = check(std::span<const uint8_t>(out))) {
    e->file = d.path(name);
    return e;
  }
  return std::nullopt;
}
}  // namespace

std::optional<LoadError> load_pictures(const DataDir& d, Resources& res, uint8_t pal[768]) {
  // Makes a one-argument check, as read_checked expects, that remembers the file name for its
  // messages.
  const auto pcx = [](const char* n) { return [n](std::span<const uint8_t> b) { return check_pcx(n, b); }; };
  if (auto e = read_checked(d, "gpics.pcx", res.gpicspcx, pcx("gpics.pcx"))) return e;
  if (auto e = read_checked(d, "go1.pcx", res.go1pcx, pcx("go1.pcx"))) return e;
  // Runs once both pictures have passed, so a failure leaves the palette untouched.
  readpal(res.gpicspcx, pal);
  return std::nullopt;
}

std::optional<LoadError> load_font(const DataDir& d, Renderer& gfx) {
  // A local buffer is enough because read_font copies the bytes into the font.
  std::vector<uint8_t> fnt;
  auto e = read_checked(d, "HANGUL.FNT", fnt, [](std::span<const uint8_t> b) -> std::optional<LoadError> {
    if (b.size() != static_cast<size_t>(HANGUL_FNT_SIZE))
      return LoadError{"HANGUL.FNT", "is " + bytes(b.size()) + " long, expected exactly " +
                                         bytes(static_cast<size_t>(HANGUL_FNT_SIZE))};
    return std::nullopt;
  });
  if (e) return e;
  read_font(fnt.data(), gfx.font);
  return std::nullopt;
}

std::optional<LoadError> loadgrim(const DataDir& d, Resources& res, Renderer& gfx) {
  auto e = read_checked(d, "ggechar.chr", res.ggechar,
                        [](std::span<const uint8_t> b) { return check_sheet("ggechar.chr", b, gecharsize); });
  if (e) return e;
  // Indexing must follow the read, which may move the vector's storage and leave older pointers
  // behind.
  index_sheet(res.ggechar, gecharsize, res.grim);

  e = read_checked(d, "gfnt.fnt", res.gfnt,
                   [](std::span<const uint8_t> b) { return check_sheet("gfnt.fnt", b, gfntsize); });
  if (e) return e;
  index_sheet(res.gfnt, gfntsize, res.pics);

  static constexpr const char* boss_files[3] = {"eboss1.mid", "eboss1.lef", "eboss1.rgt"};
  for (size_t i = 0; i < 3; ++i) {
    const char* n = boss_files[i];
    e = read_checked(d, n, res.bosdata[i], [n](std::span<const uint8_t> b) { return check_sprite_file(n, b); });
    if (e) return e;
    // The order of the file names fixes the meaning of the index: 0 middle, 1 left, 2 right.
    res.bos[i] = res.bosdata[i].data();
  }

  e = read_checked(d, "tile.map", res.tile, [](std::span<const uint8_t> b) -> std::optional<LoadError> {
    // Tiles have no headers, so length is the one thing to test: 320 * 32 * 32 = 327680.
    if (b.size() != static_cast<size_t>(TILE_BYTES))
      return LoadError{"tile.map", "is " + bytes(b.size()) + " long, expected exactly " +
                                       bytes(static_cast<size_t>(TILE_BYTES)) + " (320 tiles of 32x32)"};
    return std::nullopt;
  });
  if (e) return e;

  static constexpr const char* pictures[2] = {"fly.pcx", "bground.pcx"};
  // Paired with the names by position: "fly.pcx" is decoded into temp[9] and "bground.pcx" into
  // temp[8]. The file bytes are dropped after each round.
  static constexpr int targets[2] = {9, 8};
  for (size_t i = 0; i < 2; ++i) {
    std::vector<uint8_t> pic;
    const char* n = pictures[i];
    e = read_checked(d, n, pic, [n](std::span<const uint8_t> b) { return check_pcx(n, b); });
    if (e) return e;
    readpcx(pic, gfx.temp[targets[i]]);
  }
  return std::nullopt;
}

// The pointers are cleared before the vectors they point into, so no entry outlives its bytes. The
// tiles, the two kept pictures and the choice of texts are not touched.
void freegrim(Resources& res) {
  res.grim.fill(nullptr);
  res.pics.fill(nullptr);
  res.bos.fill(nullptr);
  res.ggechar = {};
  res.gfnt = {};
  for (auto& b : res.bosdata) b = {};
}

}  // namespace vs
