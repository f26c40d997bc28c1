// A perspective camera looking along its object's +z, with screen y growing upwards.
#pragma once

#include <glm/vec2.hpp>

#include "host/physics.h"

namespace quarterturn::engine {

class PerspectiveCamera final : public host::Camera {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  float verticalFovDegrees = 60;
  glm::vec2 screenSize{720, 1280};  // set by the engine from its front end

  host::Ray screenPointToRay(glm::vec2 screen) const override;
  glm::vec2 worldToScreenPoint(glm::vec3 world) const override;
};

}  // namespace quarterturn::engine
