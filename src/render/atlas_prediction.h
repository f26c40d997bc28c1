// How the baked font atlas predicts a pixel from its neighbours; the baker stores what the
// prediction misses, and the renderer adds it back.
#pragma once

#include <algorithm>

namespace quarterturn::render {

// The plane through the pixels to the left, above and above-left (0 beyond the atlas).
constexpr int predictAtlasPixel(int left, int up, int upLeft) {
  return std::clamp(left + up - upLeft, 0, 255);
}

}  // namespace quarterturn::render
