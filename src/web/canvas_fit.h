// The canvas's pixels for its place on the page, and points between the two.
#pragma once

#include <glm/vec2.hpp>

namespace quarterturn::web {

// A phone's GPU keeps 60 fps up to about this many pixels; sharper than twice the CSS
// resolution is not worth a pixel more.
inline constexpr double kMaxPixelRatio = 2;
inline constexpr double kMaxCanvasPixels = 2.5e6;

// The drawing buffer for a canvas `css` CSS pixels large at `devicePixelRatio`: as sharp as
// the screen within both caps, the aspect kept. {0, 0} when the canvas takes no room (a
// hidden page), which a caller takes as "keep the last layout".
glm::ivec2 canvasPixels(glm::dvec2 css, double devicePixelRatio);

// A point in CSS pixels from the canvas's top left, in the engine's screen pixels from the
// bottom left (y up), and back. An empty canvas maps everything to the origin.
glm::vec2 pageToScreen(glm::dvec2 cssPoint, glm::dvec2 css, glm::ivec2 pixels);
glm::dvec2 screenToPage(glm::vec2 screenPoint, glm::dvec2 css, glm::ivec2 pixels);

}  // namespace quarterturn::web
