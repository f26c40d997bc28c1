// Buttons are hit-tested by the engine before the frame's component steps, on the same
// layout the renderer draws them with.
#include "engine/ui_button.h"

#include "engine/screen_layout.h"

namespace quarterturn::engine {

const host::TypeInfo& UiButton::typeInfo() {
  // Scene files make buttons from their screen elements, not as components.
  static const host::TypeInfo info = host::withStepsOf<UiButton>(host::TypeInfo{"Button"});
  return info;
}

const UiRect& UiButton::rectOn(glm::vec2 screen) const {
  return wide && isWide(screen) ? *wide : rect;
}

glm::vec2 UiButton::centre(glm::vec2 screen) const {
  return glm::vec2(layOut(rectOn(screen), screen).centre());
}

bool UiButton::contains(glm::vec2 p, glm::vec2 screen) const {
  return layOut(rectOn(screen), screen).contains(p);
}

}  // namespace quarterturn::engine
