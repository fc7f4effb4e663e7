// A fixed ring between exactly one producer thread and one consumer
// thread, without locks: the producer owns `tail`, the consumer `head`.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace vs {

template <typename T, size_t N>
class SpscRing {
  static_assert((N & (N - 1)) == 0, "capacity must be a power of two");

public:
  // Producer side. False when full (the item is not stored).
  bool push(const T& item) {
    const size_t t = tail_.load(std::memory_order_relaxed);
    if (t - head_.load(std::memory_order_acquire) >= N) return false;
    items_[t & (N - 1)] = item;
    tail_.store(t + 1, std::memory_order_release);
    return true;
  }
  // Consumer side. False when empty.
  bool pop(T& item) {
    const size_t h = head_.load(std::memory_order_relaxed);
    if (h == tail_.load(std::memory_order_acquire)) return false;
    item = items_[h & (N - 1)];
    head_.store(h + 1, std::memory_order_release);
    return true;
  }
  // Producer side, in bulk: stores as many of the n items as fit.
  size_t push_n(const T* src, size_t n) {
    const size_t t = tail_.load(std::memory_order_relaxed);
    const size_t room = N - (t - head_.load(std::memory_order_acquire));
    if (n > room) n = room;
    for (size_t i = 0; i < n; ++i) items_[(t + i) & (N - 1)] = src[i];
    tail_.store(t + n, std::memory_order_release);
    return n;
  }
  // Consumer side, in bulk: takes up to n items.
  size_t pop_n(T* dst, size_t n) {
    const size_t h = head_.load(std::memory_order_relaxed);
    const size_t have = tail_.load(std::memory_order_acquire) - h;
    if (n > have) n = have;
    for (size_t i = 0; i < n; ++i) dst[i] = items_[(h + i) & (N - 1)];
    head_.store(h + n, std::memory_order_release);
    return n;
  }
  // Producer side: room left (it only grows while the consumer runs).
  size_t free_space() const {
    return N - (tail_.load(std::memory_order_relaxed) - head_.load(std::memory_order_acquire));
  }
  // Either side: how many items wait (a snapshot).
  size_t size() const { return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire); }
  static constexpr size_t capacity() { return N; }

private:
  std::array<T, N> items_{};
  alignas(64) std::atomic<size_t> head_{0};
  alignas(64) std::atomic<size_t> tail_{0};
};

}  // namespace vs
