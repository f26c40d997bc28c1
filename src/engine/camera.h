// A perspective camera looking along its object's +z, with screen y growing upwards. Its
// view and projection matrices serve both the renderer and the rays of taps, so what is
// drawn and what a tap hits cannot drift apart.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "host/physics.h"

namespace quarterturn::engine {

class PerspectiveCamera final : public host::Camera {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  float verticalFovDegrees = 60;  // on the 9:16 layout screen; narrower screens see more
  // On a wide screen (wider than tall), with a height above 0: the part of the portrait view
  // to show, at least this tall and this wide, centred on this point, all in pixels of the
  // 720x1280 layout from its middle. The picture is the portrait one, cropped and enlarged:
  // nothing is seen from another side.
  float wideViewHeight = 0, wideViewWidth = 0;
  float wideViewX = 0, wideViewY = 0;
  glm::vec2 screenSize{720, 1280};  // set by the engine from its front end
  static constexpr double kNear = 0.3, kFar = 200;

  // World to camera space in OpenGL's convention (x right, y up, looking down -z).
  glm::dmat4 viewMatrix() const;
  // Camera space to clip space for the current screen.
  glm::dmat4 projectionMatrix() const;

  host::Ray screenPointToRay(glm::vec2 screen) const override;
  glm::vec2 worldToScreenPoint(glm::vec3 world) const override;
};

}  // namespace quarterturn::engine
