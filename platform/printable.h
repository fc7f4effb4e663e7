// Outside text (a path, a word of a file) as a message shows it: control
// bytes, C1 controls and bytes that are no UTF-8 as \xNN, so that nothing
// a name holds can cut the line or drive the terminal. Readable names in
// any script stay as they are.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vs {

// The length of the UTF-8 sequence at s[i] that is a printable character
// (not a C1 control, not overlong), or 0.
inline size_t printable_utf8(std::string_view s, size_t i) {
  const auto u = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = u(i);
  const size_t len = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((u(i + k) & 0xc0) != 0x80) return 0;
  if (c == 0xc2 && u(i + 1) < 0xa0) return 0;   // U+0080..U+009F
  if (c == 0xe0 && u(i + 1) < 0xa0) return 0;   // overlong
  if (c == 0xed && u(i + 1) >= 0xa0) return 0;  // surrogates
  if (c == 0xf0 && u(i + 1) < 0x90) return 0;   // overlong
  if (c == 0xf4 && u(i + 1) >= 0x90) return 0;  // past U+10FFFF
  return len;
}

inline std::string printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += s[i++];
      continue;
    }
    if (const size_t n = c >= 0x80 ? printable_utf8(s, i) : 0; n > 0) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
    ++i;
  }
  return out;
}

// The same for a text of several lines: its own line ends stay.
inline std::string printable_lines(std::string_view s) {
  std::string out;
  for (size_t at = 0;;) {
    const size_t end = s.find('\n', at);
    out += printable(s.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return out;
    out += '\n';
    at = end + 1;
  }
}

}  // namespace vs
