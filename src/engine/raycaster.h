// The physics ray cast against box colliders: the nearest hit wins.
#pragma once

#include <vector>

#include "host/physics.h"

namespace quarterturn::engine {

class Node;

class RayCaster final : public host::Physics {
 public:
  // The nodes that have colliders, in creation order: the first of two equal hits wins.
  explicit RayCaster(const std::vector<Node*>& colliders) : nodes_(colliders) {}
  std::optional<host::RaycastHit> raycast(const host::Ray& ray, float maxDistance,
                                          unsigned layerMask) const override;

 private:
  const std::vector<Node*>& nodes_;
};

}  // namespace quarterturn::engine
