// How the scenes' 720×1280 portrait layout fits a screen of any size and shape: screen
// elements scale with the smaller of the two ratios and keep their anchors, and the camera
// widens its view on screens narrower than 9:16, so nothing designed to be on screen leaves it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene_file/ui_element.h"

namespace quarterturn::engine {

inline constexpr glm::dvec2 kLayoutSize{720.0, 1280.0};

// Screen pixels per layout pixel: the whole layout rectangle fits the screen.
double uiScale(glm::dvec2 screen);

// A screen element's rectangle on this screen, in pixels with y up.
struct ScreenRect {
  glm::dvec2 min{0.0}, max{0.0};
  glm::dvec2 centre() const { return (min + max) / 2.0; }
  bool contains(glm::dvec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};
ScreenRect layOut(const UiRect& rect, glm::dvec2 screen);

// The tangent of half the vertical view angle that shows at least what `verticalFovDegrees`
// shows on the 9:16 layout screen, in both directions.
double fittedTanHalfFov(double verticalFovDegrees, glm::dvec2 screen);

}  // namespace quarterturn::engine
