// Compares two RGBA8 images pixel by pixel, for golden-image tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quarterturn::render {

struct ImageDifference {
  std::size_t pixels = 0;     // pixels with some channel differing by more than the threshold
  double fraction = 0;        // of all pixels
  int maxDifference = 0;      // largest channel difference anywhere, 0..255
  bool sizeMismatch = false;  // the buffers hold different numbers of pixels
};

// A pixel differs when any of its four channels differs by more than `threshold`.
ImageDifference compareImages(std::span<const std::uint8_t> expected,
                              std::span<const std::uint8_t> actual, int threshold);

}  // namespace quarterturn::render
