// Window cursor coordinates to the game's screen coordinates.
#pragma once

#include <glm/vec2.hpp>

namespace quarterturn::frontend {

// Windowing systems report the cursor in window units from the top left; the game wants
// framebuffer pixels from the bottom left. On a HiDPI screen the two differ by the pixel
// ratio, which need not be the same on both axes after rounding. An empty window (minimised)
// maps everything to the origin.
glm::vec2 windowToFramebuffer(glm::dvec2 cursor, glm::ivec2 windowSize, glm::ivec2 framebufferSize);

}  // namespace quarterturn::frontend
