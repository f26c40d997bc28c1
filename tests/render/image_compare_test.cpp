// The golden-image comparison: thresholds, counts and mismatched sizes.
#include "render/image_compare.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarterturn::render {
namespace {

TEST(ImageCompare, CountsPixelsBeyondTheThreshold) {
  // Sixteen bytes make four RGBA pixels, hence the division by 4 in the expected fraction.
  const std::vector<std::uint8_t> expected(4 * 4, 100);
  std::vector<std::uint8_t> actual = expected;
  actual[1] = 103;  // pixel 0, green, within a threshold of 3
  actual[6] = 110;  // pixel 1, blue
  actual[15] = 90;  // pixel 3, alpha
  struct Case {
    int threshold;
    std::size_t pixels;
  };
  // The changed bytes differ by 3, 10 and 10. A pixel counts only when its difference exceeds the
  // threshold, so 3 drops the first pixel and 10 drops the rest, while maxDifference stays 10
  // whatever the threshold.
  for (const Case c : {Case{0, 3}, Case{3, 2}, Case{9, 2}, Case{10, 0}}) {
    const ImageDifference d = compareImages(expected, actual, c.threshold);
    EXPECT_EQ(d.pixels, c.pixels) << "threshold " << c.threshold;
    EXPECT_DOUBLE_EQ(d.fraction, static_cast<double>(c.pixels) / 4) << "threshold " << c.threshold;
    EXPECT_EQ(d.maxDifference, 10);
    EXPECT_FALSE(d.sizeMismatch);
  }
}

TEST(ImageCompare, IdenticalImagesDoNotDiffer) {
  const std::vector<std::uint8_t> image{1, 2, 3, 4, 250, 251, 252, 253};
  const ImageDifference d = compareImages(image, image, 0);
  EXPECT_EQ(d.pixels, 0u);
  EXPECT_EQ(d.maxDifference, 0);
}

TEST(ImageCompare, DifferentSizesDifferEverywhere) {
  // Two pixels against three, all zero, at the widest threshold: only the size can make them
  // differ, and the larger image gives the count.
  const std::vector<std::uint8_t> small(8, 0), large(12, 0);
  const ImageDifference d = compareImages(small, large, 255);
  EXPECT_TRUE(d.sizeMismatch);
  EXPECT_EQ(d.pixels, 3u);
  EXPECT_DOUBLE_EQ(d.fraction, 1.0);
}

}  // namespace
}  // namespace quarterturn::render
