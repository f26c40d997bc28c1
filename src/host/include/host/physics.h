// Rays, the camera that makes them from screen points, and the physics ray cast.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <optional>

#include "host/component.h"

namespace quarterturn::host {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

struct RaycastHit {
  Object object;  // the collider's object, or its rigid body's object
  float distance = 0;
  glm::vec3 point{};
};

// Layer 2 is reserved for objects that rays ignore.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr unsigned kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class Camera : public Component {
 public:
  virtual Ray screenPointToRay(glm::vec2 screen) const = 0;
  virtual glm::vec2 worldToScreenPoint(glm::vec3 world) const = 0;
};

class Physics {
 public:
  virtual ~Physics() = default;
  virtual std::optional<RaycastHit> raycast(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
      unsigned layerMask = kDefaultRaycastLayers) const = 0;
};

}  // namespace quarterturn::host
