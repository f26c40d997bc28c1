// An integer in a range from a 64-bit generator, the same draw in every C++ library.
#pragma once

#include <cstdint>

namespace quarterturn::engine {

// In [lo, hi], from a generator of full 64-bit words (std::mt19937_64). The standard
// distributions differ between libraries; this is libstdc++'s uniform_int_distribution for
// such a generator (Lemire's nearly divisionless method), so the native build keeps drawing
// the endless-mode levels it always drew and the web build draws the same ones.
template <class Generator>
int drawInRange(Generator& gen, int lo, int hi) {
  const std::uint64_t range =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - static_cast<std::int64_t>(lo)) + 1;
  // The 128-bit product of a draw and the range, from 32-bit halves.
  const auto multiply = [range](std::uint64_t x, std::uint64_t& low) {
    const std::uint64_t xl = x & 0xffffffffu, xh = x >> 32;
    const std::uint64_t rl = range & 0xffffffffu, rh = range >> 32;
    const std::uint64_t ll = xl * rl, lh = xl * rh, hl = xh * rl, hh = xh * rh;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    low = x * range;
    return hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
  };
  std::uint64_t low = 0;
  std::uint64_t high = multiply(static_cast<std::uint64_t>(gen()), low);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) high = multiply(static_cast<std::uint64_t>(gen()), low);
  }
  return static_cast<int>(static_cast<std::int64_t>(high) + lo);
}

}  // namespace quarterturn::engine
