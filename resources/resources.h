// The game's data files in memory: the two sprite sheets, the boss images,
// the tile set and the pictures that play reads again after start-up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "resources/sizetables.h"
#include "resources/texts.h"

namespace vs {

struct Renderer;

struct Resources {
  std::vector<uint8_t> ggechar, gfnt;             // the sheets, whole
  std::array<const uint8_t*, GRIM_COUNT> grim{};  // records inside ggechar
  std::array<const uint8_t*, PICS_COUNT> pics{};  // records inside gfnt
  std::array<std::vector<uint8_t>, 3> bosdata;
  std::array<const uint8_t*, 3> bos{};  // 0 middle, 1 left, 2 right
  std::vector<uint8_t> tile;            // 320 tiles of 1024 bytes
  // Pictures that are decoded again after start-up: the game-over picture
  // (once, in the first story frame, and its palette at a game over) and
  // the standard palette. They are read and checked once at start-up and kept here, so
  // that no frame opens a file or allocates.
  std::vector<uint8_t> go1pcx, gpicspcx;
  // The game's own texts in the language of the run (--lang).
  const Texts* texts = &texts_for(Lang::ko);
};

// Where the data files are and what went wrong with one.
struct DataDir {
  std::string dir;  // "" for the current directory
  std::string path(const char* name) const;
};

struct LoadError {
  std::string file;  // the name as the game knows it, e.g. "tile.map"
  std::string what;
  std::string message() const { return file + ": " + what; }
};

// Read a whole file; an error names the file.
std::optional<LoadError> read_file(const DataDir& d, const char* name, std::vector<uint8_t>& out);
// The most bytes the data file `name` can hold (its kind's largest honest
// form); a longer one is refused as too large.
size_t most_bytes(const char* name);
// Checks on files already read.
std::optional<LoadError> check_pcx(const char* name, std::span<const uint8_t> bytes);
std::optional<LoadError> check_sheet(const char* name, std::span<const uint8_t> bytes, std::span<const int> sizes);
std::optional<LoadError> check_sprite_file(const char* name, std::span<const uint8_t> bytes);

// Read and check "gpics.pcx" and "go1.pcx" (kept in res) and put the
// standard palette into pal (start-up, after the frame buffers).
std::optional<LoadError> load_pictures(const DataDir& d, Resources& res, uint8_t pal[768]);
// Read and check "HANGUL.FNT" and fill the font (start-up, after the palette).
std::optional<LoadError> load_font(const DataDir& d, Renderer& gfx);
// Sprites, boss images, tiles, the logo and the menu background (start-up,
// after the fonts).
std::optional<LoadError> loadgrim(const DataDir& d, Resources& res, Renderer& gfx);
void freegrim(Resources& res);

}  // namespace vs
