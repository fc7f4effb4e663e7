// The structural check a module passes before libxmp sees its bytes.
// libxmp 4.5 trusts a MOD file's sample lengths and plays past the data a
// cut-short file holds (a crash in xmp_play_frame), so the player only ever
// gets a copy whose every structure lies inside the bytes present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vs {

// Offsets of the 31-sample MOD layout (ProTracker and its kin).
constexpr size_t MOD_SAMPLE_HEADERS = 20;  // after the 20-byte title
constexpr size_t MOD_SAMPLE_HEADER_BYTES = 30;
constexpr int MOD_SAMPLES = 31;
constexpr size_t MOD_SONG_LENGTH = 950;
constexpr size_t MOD_ORDERS = 952;
constexpr size_t MOD_SIGNATURE = 1080;
constexpr size_t MOD_PATTERNS = 1084;

// Channels for the signature at offset 1080, or 0 when it names no 31-sample
// MOD layout (other formats and 15-sample Soundtracker files are not read).
int mod_channels(std::span<const uint8_t> bytes);

// A copy of the module that is safe to play, or nothing when it cannot be
// made safe (not a 31-sample MOD, no song, patterns past the end of the
// file). Samples whose data is cut short are clamped to the data present,
// with their loops cut to fit, as a tracker plays such a file; `clamped`
// counts them. Everything else is copied byte for byte.
std::optional<std::vector<uint8_t>> safe_mod_copy(std::span<const uint8_t> bytes, int* clamped = nullptr);

}  // namespace vs
