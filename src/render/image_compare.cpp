// Per-channel tolerance absorbs the last-bit differences between GPU drivers.
#include "render/image_compare.h"

#include <algorithm>
#include <cstdlib>

namespace quarterturn::render {

ImageDifference compareImages(std::span<const std::uint8_t> expected,
                              std::span<const std::uint8_t> actual, int threshold) {
  ImageDifference result;
  // The spans carry no width or height, so only byte counts are checked here. A mismatch is
  // reported as a total difference, counted over the larger buffer.
  if (expected.size() != actual.size() || expected.size() % 4 != 0) {
    result.sizeMismatch = true;
    result.pixels = std::max(expected.size(), actual.size()) / 4;
    result.fraction = 1;
    result.maxDifference = 255;
    return result;
  }
  const std::size_t count = expected.size() / 4;
  for (std::size_t p = 0; p < count; ++p) {
    int worst = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      worst = std::max(worst, std::abs(int{expected[p * 4 + c]} - int{actual[p * 4 + c]}));
    }
    // Tracked below the threshold too: with a threshold of 2, a worst channel of 2 raises this but
    // leaves the pixel uncounted.
    result.maxDifference = std::max(result.maxDifference, worst);
    if (worst > threshold) ++result.pixels;
  }
  // Two empty images give 0, not a division by zero.
  result.fraction =
      count == 0 ? 0.0 : static_cast<double>(result.pixels) / static_cast<double>(count);
  return result;
}

}  // namespace quarterturn::render
