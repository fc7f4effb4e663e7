// The window's own scaler, for windows that no graphics processor draws:
// the 640x480 picture of palette indices through the colour registers
// straight into the window's 32-bit pixels (0xFFRRGGBB, which an XRGB
// window reads the same), in one pass per frame, in any scaling mode.
//
// The pixels are those SDL's software renderer gave for the same mode, so
// the window looks as it always did:
// - whole multiples by nearest pixels: output pixel i shows source pixel
//   (inc / 2 + i * inc) >> 16, inc = (source << 16) / output, 16.16 fixed
//   point truncated;
// - then (sharp and stretch, when the area is not a whole multiple) linear
//   filtering from the whole-multiple picture: positions in 16.16 fixed
//   point from the pixel centres, 7-bit weights, the four products of a
//   pixel summed before one shift by 14; outside the outer pixel centres
//   the edge pixels are only weighted along the other axis.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scaling.h"

namespace vs {

class PictureScaler {
public:
  // The widest vectors the scaler may use (the processor's own limit
  // applies too); narrower ones for tests of the forms other processors run.
  enum class Vectors { none, avx2, widest };
  explicit PictureScaler(Vectors vectors = Vectors::widest) : vectors_(vectors) {}
  // Tables for an output of w x h pixels in `mode`; rebuilt only when one
  // of them changes (so a frame allocates nothing).
  void configure(Scaling mode, int w, int h);
  bool configured(Scaling mode, int w, int h) const { return ready_ && mode == mode_ && w == w_ && h == h_; }
  // Where the picture lands in the output.
  const Area& area() const { return area_; }
  // The picture into the area of `out` (`pitch` bytes a row); the bars
  // outside it are left as they are.
  void scale(const uint8_t* picture, const uint32_t* lut, uint8_t* out, int pitch);

  // One position along an axis: source pixels i0 and i1, i1 weighted
  // frac / 128 (0 for a nearest pixel).
  struct Step {
    uint16_t i0, i1;
    uint16_t frac;
  };

private:
  void scale_nearest(const uint8_t* picture, const uint32_t* lut, uint8_t* out, int pitch);
  void scale_linear(const uint8_t* picture, const uint32_t* lut, uint8_t* out, int pitch);
  const uint16_t* filtered_row(int source_row);
  void build_blocks();
  template <typename Table>
  bool build_tables(int block, int reach, bool pairs);
  template <typename Table>
  const Table* tables() const;

  Vectors vectors_ = Vectors::widest;
  enum class Kernel { plain, avx2, avx512 } kernel_ = Kernel::plain;
  Scaling mode_ = Scaling::sharp;
  int w_ = 0, h_ = 0;
  bool ready_ = false;
  bool nearest_ = true;
  Area area_;
  std::vector<Step> cols_, rows_;
  // The picture split into colour planes (blue, green, red, each 640 a
  // row plus room for a vector read past the end).
  std::vector<uint8_t> planes_;
  // Each source row filtered along the row, for the rows the output is
  // now between: three planes of area().w 16-bit sums.
  std::vector<uint16_t> filtered_[2];
  int filtered_row_[2] = {-1, -1};
  int filtered_next_ = 0;
  std::vector<uint32_t> row32_;
  // Vector tables per block of output columns (see scaler.cpp), their
  // first columns and their first source pixels.
  std::vector<uint8_t> blocks_;
  std::vector<int> block_at_, block_base_;
};

// The same pixels a pixel at a time, straight from the formulas above:
// the reference the scaler is checked against. Writes the whole w x h
// output, black outside the area.
void scale_picture_reference(Scaling mode, const uint8_t* picture, const uint32_t* lut, uint8_t* out, int w, int h,
                             int pitch);

}  // namespace vs
