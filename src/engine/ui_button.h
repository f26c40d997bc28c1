// A screen-space button: a press inside its rectangle fires its bound click event.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "host/component.h"
#include "host/event.h"

namespace quarterturn::engine {

class UiButton final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  // The rectangle in fractions of the screen, from its bottom-left corner.
  float x = 0.4f, y = 0.1f, width = 0.2f, height = 0.08f;
  std::string text;
  host::Event onClick;

  bool contains(glm::vec2 screenPoint, glm::vec2 screenSize) const;
  glm::vec2 centre(glm::vec2 screenSize) const;
};

}  // namespace quarterturn::engine
