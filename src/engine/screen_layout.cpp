// On the layout's own 720×1280 screen every result here is exactly what the scenes say.
#include "engine/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace quarterturn::engine {

double uiScale(glm::dvec2 screen) {
  const glm::dvec2 layout = isWide(screen) ? kWideLayoutSize : kLayoutSize;
  return std::min(screen.x / layout.x, screen.y / layout.y);
}

const UiRect& rectOn(const UiElement& element, glm::dvec2 screen) {
  return element.wide && isWide(screen) ? *element.wide : element.rect;
}

ScreenRect layOut(const UiRect& rect, glm::dvec2 screen) {
  const double s = uiScale(screen);
  const glm::dvec2 centre = rect.anchor * screen + rect.offset * s;
  const glm::dvec2 half = rect.size * s / 2.0;
  return {centre - half, centre + half};
}

double fittedTanHalfFov(double verticalFovDegrees, glm::dvec2 screen) {
  const double t = std::tan(glm::radians(verticalFovDegrees) / 2);
  const double layoutAspect = kLayoutSize.x / kLayoutSize.y;
  const double aspect = screen.x / screen.y;
  // Narrower than the layout: keep its width in view by showing more height.
  return aspect < layoutAspect ? t * layoutAspect / aspect : t;
}

}  // namespace quarterturn::engine
