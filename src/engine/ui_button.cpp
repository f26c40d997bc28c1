// Buttons are hit-tested by the engine before the frame's component steps.
#include "engine/ui_button.h"

#include <cmath>

namespace quarterturn::engine {

const host::TypeInfo& UiButton::typeInfo() {
  // Scene files make buttons from their screen elements, not as components.
  static const host::TypeInfo info{"Button"};
  return info;
}

glm::vec2 UiButton::centre(glm::vec2 screen) const {
  return {static_cast<float>(rect.anchor.x * screen.x + rect.offset.x),
          static_cast<float>(rect.anchor.y * screen.y + rect.offset.y)};
}

bool UiButton::contains(glm::vec2 p, glm::vec2 screen) const {
  const glm::vec2 c = centre(screen);
  return std::abs(p.x - c.x) <= rect.size.x / 2 && std::abs(p.y - c.y) <= rect.size.y / 2;
}

}  // namespace quarterturn::engine
