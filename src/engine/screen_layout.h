// How the scenes' layouts fit a screen of any size and shape. A screen at least as tall as it
// is wide uses the 720×1280 portrait layout; a wider one the 1280×720 wide layout, where each
// element takes its wide rectangle when it has one. Elements scale with the smaller of the two
// ratios of the layout in use and keep their anchors, and the camera widens its view on
// screens narrower than 9:16 (or, on wide screens, shows the part of the portrait view its
// scene names), so nothing designed to be on screen leaves it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene_file/ui_element.h"

namespace quarterturn::engine {

inline constexpr glm::dvec2 kLayoutSize{720.0, 1280.0};
inline constexpr glm::dvec2 kWideLayoutSize{1280.0, 720.0};

inline bool isWide(glm::dvec2 screen) {
  return screen.x > screen.y;
}

// Screen pixels per layout pixel: the whole rectangle of the layout in use fits the screen.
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
// The rectangle an element has on this screen: its wide one on a wide screen, if it has one.
const UiRect& rectOn(const UiElement& element, glm::dvec2 screen);
inline ScreenRect layOut(const UiElement& element, glm::dvec2 screen) {
  return layOut(rectOn(element, screen), screen);
}

// The tangent of half the vertical view angle that shows at least what `verticalFovDegrees`
// shows on the 9:16 layout screen, in both directions.
double fittedTanHalfFov(double verticalFovDegrees, glm::dvec2 screen);

}  // namespace quarterturn::engine
