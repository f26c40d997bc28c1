// The physics ray cast against box colliders: the nearest hit wins.
#pragma once

#include <memory>
#include <vector>

#include "host/physics.h"

namespace quarterturn::engine {

class Node;

class RayCaster final : public host::Physics {
 public:
  explicit RayCaster(const std::vector<std::unique_ptr<Node>>& nodes) : nodes_(nodes) {}
  std::optional<host::RaycastHit> raycast(const host::Ray& ray, float maxDistance,
                                          unsigned layerMask) const override;

 private:
  const std::vector<std::unique_ptr<Node>>& nodes_;
};

}  // namespace quarterturn::engine
