/*
 * Turns a window's size and place into one text line and back. parse_geometry works on a view that
 * take_number and take shorten from the front, so a check begins where the last one stopped; the
 * caller's struct is written only after the text and the size bounds have passed.
 */
#include "platform/geometry.h"

namespace vs {

namespace {

// A number of at most six digits, with a '-' in front when `sign`.
bool take_number(std::string_view& s, bool sign, int& out) {
  bool negative = false;
  if (sign && !s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  size_t n = 0;
  out = 0;
  while (n < s.size() && n < 6 && s[n] >= '0' && s[n] <= '9') out = out * 10 + (s[n++] - '0');
  // A seventh digit refuses the number instead of splitting it; 999999, the largest accepted,
  // cannot overflow.
  if (n == 0 || (n < s.size() && s[n] >= '0' && s[n] <= '9')) return false;
  s.remove_prefix(n);
  if (negative) out = -out;
  return true;
}

bool take(std::string_view& s, char c) {
  if (s.empty() || s.front() != c) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

std::string geometry_text(const WindowGeometry& g) {
  std::string t = std::to_string(g.w);
  t.append("x").append(std::to_string(g.h));
  // x = -5, y = 10 gives "+-5+10".
  if (g.placed) t.append("+").append(std::to_string(g.x)).append("+").append(std::to_string(g.y));
  return t;
}

bool parse_geometry(std::string_view s, WindowGeometry& g) {
  WindowGeometry r;
  if (!take_number(s, false, r.w) || !take(s, 'x') || !take_number(s, false, r.h)) return false;
  if (!s.empty()) {
    if (!take(s, '+') || !take_number(s, true, r.x) || !take(s, '+') || !take_number(s, true, r.y) || !s.empty())
      return false;
    r.placed = true;
  }
  if (r.w < MIN_WINDOW_W || r.w > MAX_WINDOW_W || r.h < MIN_WINDOW_H || r.h > MAX_WINDOW_H) return false;
  g = r;
  return true;
}

}  // namespace vs
