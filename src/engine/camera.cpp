// Rays through screen points and their inverse, the projection of world points.
#include "engine/camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/node.h"

namespace quarterturn::engine {
namespace {

struct Frame {
  glm::dvec3 origin, right, up, forward;
  double tanHalfFov, aspect;
};

Frame frameOf(const PerspectiveCamera& cam) {
  const auto& node = dynamic_cast<const Node&>(*cam.object());
  const glm::dquat q = node.worldRotation();
  return {node.worldPosition(),
          q * glm::dvec3(1, 0, 0),
          q * glm::dvec3(0, 1, 0),
          q * glm::dvec3(0, 0, 1),
          std::tan(glm::radians(static_cast<double>(cam.verticalFovDegrees)) / 2),
          static_cast<double>(cam.screenSize.x) / static_cast<double>(cam.screenSize.y)};
}

}  // namespace

const host::TypeInfo& PerspectiveCamera::typeInfo() {
  static const host::TypeInfo info{"Camera", {}};
  return info;
}

host::Ray PerspectiveCamera::screenPointToRay(glm::vec2 screen) const {
  const Frame f = frameOf(*this);
  const double nx = 2.0 * screen.x / screenSize.x - 1.0;
  const double ny = 2.0 * screen.y / screenSize.y - 1.0;
  const glm::dvec3 dir = glm::normalize(f.forward + f.right * (nx * f.tanHalfFov * f.aspect) +
                                        f.up * (ny * f.tanHalfFov));
  return {glm::vec3(f.origin), glm::vec3(dir)};
}

glm::vec2 PerspectiveCamera::worldToScreenPoint(glm::vec3 world) const {
  const Frame f = frameOf(*this);
  const glm::dvec3 d = glm::dvec3(world) - f.origin;
  const double depth = glm::dot(d, f.forward);
  if (depth <= 0) return {-1, -1};
  const double nx = glm::dot(d, f.right) / depth / (f.tanHalfFov * f.aspect);
  const double ny = glm::dot(d, f.up) / depth / f.tanHalfFov;
  return {static_cast<float>((nx + 1) / 2 * screenSize.x),
          static_cast<float>((ny + 1) / 2 * screenSize.y)};
}

}  // namespace quarterturn::engine
