// The physics ray cast against box colliders: the nearest hit through a box wins; a ray that
// only passes within boxes' margins goes to the box it passes nearest.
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
