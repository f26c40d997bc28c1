// Buttons are hit-tested by the engine before the frame's component steps.
#include "engine/ui_button.h"

#include "host/fields.h"

namespace quarterturn::engine {

const host::TypeInfo& UiButton::typeInfo() {
  static const host::TypeInfo info{
      "Button",
      {},
      {host::field("x", &UiButton::x), host::field("y", &UiButton::y),
       host::field("width", &UiButton::width), host::field("height", &UiButton::height),
       host::field("text", &UiButton::text), host::field("onClick", &UiButton::onClick)},
      host::factory<UiButton>()};
  return info;
}

bool UiButton::contains(glm::vec2 p, glm::vec2 screen) const {
  const float fx = p.x / screen.x, fy = p.y / screen.y;
  return fx >= x && fx <= x + width && fy >= y && fy <= y + height;
}

glm::vec2 UiButton::centre(glm::vec2 screen) const {
  return {(x + width / 2) * screen.x, (y + height / 2) * screen.y};
}

}  // namespace quarterturn::engine
