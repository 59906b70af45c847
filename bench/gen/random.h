#pragma once
// A seeded generator whose sequence is the same on every platform and standard
// library (the distributions of <random> are not), so a seed names one input.

#include <cstdint>

namespace krokit::bench {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // splitmix64: full 64-bit period, good enough mixing for test data.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // 0 .. bound-1; the modulo bias is far below anything a benchmark notices.
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

  // Index into a table of weights, chosen in proportion to them.
  template <int N>
  int Weighted(const int (&weights)[N]) {
    int total = 0;
    for (int w : weights) total += w;
    int pick = Below(total);
    for (int i = 0; i < N; ++i) {
      if (pick < weights[i]) return i;
      pick -= weights[i];
    }
    return N - 1;
  }

 private:
  std::uint64_t state_;
};

}  // namespace krokit::bench
