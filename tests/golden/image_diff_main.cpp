// qt-image-diff EXPECTED ACTUAL [--threshold N] [--max-fraction F]: compares a shot with its
// golden image, tolerant of the small differences another GPU driver makes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/image_compare.h"
#include "render/png.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: qt-image-diff EXPECTED ACTUAL [--threshold N] [--max-fraction F]\n", stderr);
    return 2;
  }
  int threshold = 24;        // per channel, out of 255: above rounding and dithering noise
  double maxFraction = 0.005;  // of all pixels: edges may land one pixel apart
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--threshold") {
      threshold = std::atoi(argv[i + 1]);
    } else if (flag == "--max-fraction") {
      maxFraction = std::atof(argv[i + 1]);
    } else {
      std::fprintf(stderr, "qt-image-diff: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  glm::ivec2 expectedSize, actualSize;
  std::vector<std::uint8_t> expected, actual;
  std::string error;
  if (!quarterturn::render::readPng(argv[1], expectedSize, expected, error) ||
      !quarterturn::render::readPng(argv[2], actualSize, actual, error)) {
    std::fprintf(stderr, "qt-image-diff: %s\n", error.c_str());
    return 1;
  }
  if (expectedSize != actualSize) {
    std::fprintf(stderr, "qt-image-diff: %s is %dx%d, %s is %dx%d\n", argv[1], expectedSize.x,
                 expectedSize.y, argv[2], actualSize.x, actualSize.y);
    return 1;
  }
  const auto d = quarterturn::render::compareImages(expected, actual, threshold);
  std::printf("%zu pixels (%.3f%%) differ by more than %d; the largest difference is %d\n",
              d.pixels, d.fraction * 100, threshold, d.maxDifference);
  if (d.fraction > maxFraction) {
    std::fprintf(stderr, "qt-image-diff: %s no longer matches %s (at most %.3f%% may differ)\n",
                 argv[2], argv[1], maxFraction * 100);
    return 1;
  }
  return 0;
}
