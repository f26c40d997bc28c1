// Both axes are scaled by their own ratio: rounding to whole pixels leaves them a hair apart,
// and a tap must land where it is drawn on either.
#include "web/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace quarterturn::web {

glm::ivec2 canvasPixels(glm::dvec2 css, double devicePixelRatio) {
  if (!(css.x >= 1 && css.y >= 1)) return {0, 0};  // also refuses NaN
  double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
  ratio = std::min(ratio, kMaxPixelRatio);
  if (css.x * css.y * ratio * ratio > kMaxCanvasPixels)
    ratio = std::sqrt(kMaxCanvasPixels / (css.x * css.y));
  const auto side = [ratio](double length) {
    return std::max(1, static_cast<int>(std::floor(length * ratio + 0.5)));
  };
  return {side(css.x), side(css.y)};
}

glm::vec2 pageToScreen(glm::dvec2 cssPoint, glm::dvec2 css, glm::ivec2 pixels) {
  if (css.x <= 0 || css.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return {0, 0};
  const glm::dvec2 scale = glm::dvec2(pixels) / css;
  return {static_cast<float>(cssPoint.x * scale.x),
          static_cast<float>(pixels.y - cssPoint.y * scale.y)};
}

glm::dvec2 screenToPage(glm::vec2 screenPoint, glm::dvec2 css, glm::ivec2 pixels) {
  if (css.x <= 0 || css.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return {0, 0};
  const glm::dvec2 scale = css / glm::dvec2(pixels);
  return {screenPoint.x * scale.x, (pixels.y - static_cast<double>(screenPoint.y)) * scale.y};
}

}  // namespace quarterturn::web
