/*
 * Rebuilds the distance field from its stored residuals in one pass, row by row, so each pixel's
 * prediction rests on neighbours that are already decoded.
 */
#include "render/font_atlas.h"

#include <cstddef>

#include "render/atlas_prediction.h"

namespace quarterturn::render {

std::vector<std::uint8_t> atlasPixels(const FontAtlas& font) {
  const auto w = static_cast<std::size_t>(font.width);
  std::vector<std::uint8_t> pixels(w * static_cast<std::size_t>(font.height));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::size_t x = i % w;
    const int left = x > 0 ? pixels[i - 1] : 0;
    const int up = i >= w ? pixels[i - w] : 0;
    const int upLeft = x > 0 && i >= w ? pixels[i - w - 1] : 0;
    // The cast wraps modulo 256: a residual of 250 on a prediction of 10 makes 260, stored as 4.
    pixels[i] = static_cast<std::uint8_t>(font.residuals[i] + predictAtlasPixel(left, up, upLeft));
  }
  return pixels;
}

}  // namespace quarterturn::render
