// The fixed-capacity table that every gameplay list uses: records live at
// rec[0] .. rec[count - 1] in order of creation, new ones are appended at the
// count, and a removal copies every later record down one place. An append
// to a full table is dropped: nothing is ever written past the capacity.
#pragma once

#include <algorithm>
#include <array>

namespace vs {

template <class T, int N>
struct Table {
  static constexpr int capacity = N;
  std::array<T, N> rec{};
  int count = 0;

  T& operator[](int i) { return rec[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return rec[static_cast<size_t>(i)]; }
  bool full() const { return count >= N; }

  // Returns false (and stores nothing) when the table is full.
  bool append(const T& r) {
    if (count >= N) return false;
    rec[static_cast<size_t>(count++)] = r;
    return true;
  }
  void remove(int i) {
    std::copy(rec.begin() + i + 1, rec.begin() + count, rec.begin() + i);
    --count;
  }
  // Remove every record for which `gone` holds, in table order: a removal
  // moves the later records down and the same index is looked at again.
  template <class Pred>
  void remove_if(Pred gone) {
    for (int i = 0; i < count;) {
      if (gone(rec[static_cast<size_t>(i)])) remove(i);
      else ++i;
    }
  }
  void clear() { count = 0; }
};

}  // namespace vs
