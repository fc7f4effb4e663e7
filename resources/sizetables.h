// Record sizes of the two headerless sprite sheets. The sheets carry no
// index: record i of "ggechar.chr" is gecharsize[i] bytes long, record i of
// "gfnt.fnt" gfntsize[i]. Every entry is 4 + xsize * ysize of its record.
// The data-pack generator writes its sheets from the same tables.
#pragma once

#include <array>

namespace vs {

namespace detail {
struct SizeRun {
  int first, last, size;
};

template <size_t N, size_t R>
constexpr std::array<int, N> expand(const SizeRun (&runs)[R]) {
  std::array<int, N> out{};
  for (const SizeRun& r : runs)
    for (int i = r.first; i <= r.last; ++i) out[static_cast<size_t>(i)] = r.size;
  return out;
}
}  // namespace detail

// index range, size in bytes
// clang-format off
constexpr detail::SizeRun gechar_runs[] = {
    {0, 7, 3082},     {8, 8, 5317},     {9, 15, 854},     {16, 16, 356},    {17, 17, 1570},
    {18, 20, 2614},   {21, 21, 7660},   {22, 37, 7569},   {38, 43, 3604},   {44, 55, 2308},
    {56, 56, 840},    {57, 57, 1579},   {58, 58, 2293},   {59, 59, 2269},   {60, 60, 2422},
    {61, 61, 4372},   {62, 62, 7602},   {63, 66, 356},    {67, 74, 2884},   {75, 75, 60},
    {76, 76, 200},    {77, 77, 2556},   {78, 78, 1984},   {79, 80, 1828},   {81, 81, 1486},
    {82, 82, 874},    {83, 83, 487},    {84, 84, 289},    {85, 85, 420},    {86, 86, 804},
    {87, 87, 680},    {88, 104, 625},   {105, 119, 671},  {120, 123, 1194}, {124, 124, 669},
    {125, 125, 829},  {126, 126, 786},  {127, 127, 704},  {128, 128, 844},  {129, 130, 862},
    {131, 133, 1432}, {134, 134, 1058}, {135, 135, 724},  {136, 136, 1156}, {137, 137, 1444},
    {138, 138, 1552}, {139, 139, 1480}, {140, 140, 1588}, {141, 141, 1480}, {142, 142, 1192},
    {143, 143, 652},  {144, 144, 1120}, {145, 145, 1444}, {146, 146, 1516}, {147, 147, 354},
    {148, 148, 676},  {149, 152, 718},  {153, 158, 2248},
};
// clang-format on

// clang-format off
constexpr detail::SizeRun gfnt_runs[] = {
    {0, 1, 6694},   {2, 5, 3334},   {6, 7, 4174},   {8, 9, 5494},   {10, 11, 8266},
    {12, 13, 3454}, {14, 15, 2974}, {16, 17, 5274}, {18, 19, 2494}, {20, 23, 1654},
    {24, 25, 2494}, {26, 27, 5014}, {28, 29, 3814}, {30, 31, 4834}, {32, 33, 5854},
    {34, 35, 7178}, {36, 37, 4174}, {38, 47, 364},
};
// clang-format on

constexpr int GRIM_COUNT = 159;
constexpr int PICS_COUNT = 48;
constexpr std::array<int, GRIM_COUNT> gecharsize = detail::expand<GRIM_COUNT>(gechar_runs);
constexpr std::array<int, PICS_COUNT> gfntsize = detail::expand<PICS_COUNT>(gfnt_runs);

constexpr int GGECHAR_BYTES = 352286;
constexpr int GFNT_BYTES = 167964;
constexpr int TILE_BYTES = 327680;  // 320 tiles of 32x32

}  // namespace vs
