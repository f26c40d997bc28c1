// Each box is tested in its object's local space, where it is axis-aligned (slab test).
#include "engine/raycaster.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>

#include "engine/node.h"

namespace quarterturn::engine {
namespace {

// Distance along the world ray at which it enters the box, if it does from outside.
std::optional<double> entry(const Node& node, const BoxCollider& box, const host::Ray& ray) {
  const glm::dmat4 toLocal = glm::inverse(node.worldMatrix());
  const glm::dvec3 o = glm::dvec3(toLocal * glm::dvec4(glm::dvec3(ray.origin), 1.0));
  const glm::dvec3 d = glm::dvec3(toLocal * glm::dvec4(glm::dvec3(ray.direction), 0.0));
  const glm::dvec3 lo = box.center - box.size / 2.0, hi = box.center + box.size / 2.0;
  double tNear = -INFINITY, tFar = INFINITY;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0) {
      if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
      continue;
    }
    double t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
  }
  if (tNear > tFar || tNear < 0) return std::nullopt;  // a miss, or the ray starts inside
  return tNear;  // d keeps the world ray's scale, so t is a world distance
}

const Node& reportedObject(const Node& hit) {
  for (const Node* n = &hit; n; n = n->parentNode())
    if (n->hasRigidBody()) return *n;
  return hit;
}

}  // namespace

std::optional<host::RaycastHit> RayCaster::raycast(const host::Ray& ray, float maxDistance,
                                                   unsigned layerMask) const {
  std::optional<host::RaycastHit> best;
  for (const Node* node : nodes_) {
    if (node->destroyed() || !node->collider() || !node->activeInHierarchy()) continue;
    const int layer = node->layer();
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    const auto t = entry(*node, *node->collider(), ray);
    if (!t || *t > static_cast<double>(maxDistance)) continue;
    if (best && static_cast<double>(best->distance) <= *t) continue;
    best = host::RaycastHit{reportedObject(*node).handle(), static_cast<float>(*t),
                            ray.origin + ray.direction * static_cast<float>(*t)};
  }
  return best;
}

}  // namespace quarterturn::engine
