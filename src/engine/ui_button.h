// A screen-space button: a press inside its rectangle fires its bound click event.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/scene_file/ui_element.h"
#include "host/component.h"
#include "host/event.h"

namespace quarterturn::engine {

class UiButton final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  UiRect rect;                 // anchor in fractions of the screen, offset and size in pixels
  std::optional<UiRect> wide;  // its rectangle on wide screens, if it has one of its own
  std::string text;
  host::Event onClick;

  bool contains(glm::vec2 screenPoint, glm::vec2 screenSize) const;
  glm::vec2 centre(glm::vec2 screenSize) const;
  const UiRect& rectOn(glm::vec2 screenSize) const;
};

}  // namespace quarterturn::engine
