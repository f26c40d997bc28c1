// Scaling happens in doubles so a far corner of a large screen keeps its sub-pixel place.
#include "frontend/pointer_mapping.h"

namespace quarterturn::frontend {

glm::vec2 windowToFramebuffer(glm::dvec2 cursor, glm::ivec2 windowSize,
                              glm::ivec2 framebufferSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return {0, 0};
  const glm::dvec2 window(windowSize);
  const glm::dvec2 scale = glm::dvec2(framebufferSize) / window;
  return glm::vec2(cursor.x * scale.x, (window.y - cursor.y) * scale.y);
}

}  // namespace quarterturn::frontend
