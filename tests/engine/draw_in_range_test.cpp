// Drawing in a range matches what libstdc++'s distribution drew, so seeded runs keep their
// levels, and it never leaves the range.
#include "engine/draw_in_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>

#include "engine/memory_services.h"

namespace quarterturn::engine {
namespace {

// Narrow ranges as the game draws them, single values, ranges where the rejection step
// triggers often (just above a power of two), negative ones and the whole of int.
const std::pair<int, int> kRanges[] = {
    {0, 0},
    {0, 1},
    {1, 40},
    {0, 2},
    {-5, 5},
    {0, 1 << 30},
    {-7, -3},
    {0, (1 << 30) + 1},
    {INT_MIN, INT_MAX},
    {INT_MIN, 0},
    {0, INT_MAX},
    {INT_MAX, INT_MAX},
    {3, 1000003},
};

#if defined(__GLIBCXX__)
TEST(DrawInRange, DrawsWhatLibstdcxxDrew) {
  for (std::uint64_t seed : {0ull, 1ull, 2ull, 42ull, 0x9e3779b97f4a7c15ull, ~0ull}) {
    for (const auto& [lo, hi] : kRanges) {
      std::mt19937_64 ours(seed), theirs(seed);
      std::uniform_int_distribution<int> reference(lo, hi);
      for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(drawInRange(ours, lo, hi), reference(theirs))
            << "seed " << seed << " range [" << lo << ", " << hi << "] draw " << i;
      EXPECT_EQ(ours(), theirs()) << "both consumed the same words";
    }
  }
}
#endif

TEST(DrawInRange, StaysInsideAndReachesBothEnds) {
  std::mt19937_64 gen(7);
  for (const auto& [lo, hi] : kRanges) {
    for (int i = 0; i < 500; ++i) {
      const int v = drawInRange(gen, lo, hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 200; ++i) (drawInRange(gen, 1, 3) == 1 ? sawLow : sawHigh) |= true;
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST(DrawInRange, SeededRandomKeepsItsEmptyRangeRule) {
  SeededRandom random(1);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    const int v = random.range(1, 41);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 41);
  }
}

}  // namespace
}  // namespace quarterturn::engine
