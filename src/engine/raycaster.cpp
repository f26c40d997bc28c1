// Each box is tested in its object's local space, where it is axis-aligned (slab test).
#include "engine/raycaster.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <utility>

#include "engine/node.h"

namespace quarterturn::engine {
namespace {

struct Local {
  glm::dvec3 origin,
      direction;  // the direction keeps the world ray's length: t is a world distance
};

Local toLocal(const Node& node, const host::Ray& ray) {
  const glm::dmat4 inverse = glm::inverse(node.worldMatrix());
  return {glm::dvec3(inverse * glm::dvec4(glm::dvec3(ray.origin), 1.0)),
          glm::dvec3(inverse * glm::dvec4(glm::dvec3(ray.direction), 0.0))};
}

// Where the ray enters and leaves the box from lo to hi, if it enters it from outside.
std::optional<std::pair<double, double>> span(const Local& r, glm::dvec3 lo, glm::dvec3 hi) {
  double tNear = -INFINITY, tFar = INFINITY;
  for (int a = 0; a < 3; ++a) {
    if (r.direction[a] == 0) {
      if (r.origin[a] < lo[a] || r.origin[a] > hi[a]) return std::nullopt;
      continue;
    }
    double t1 = (lo[a] - r.origin[a]) / r.direction[a], t2 = (hi[a] - r.origin[a]) / r.direction[a];
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
  }
  if (tNear > tFar || tNear < 0) return std::nullopt;  // a miss, or the ray starts inside
  return std::pair{tNear, tFar};
}

// How far beside the box the ray passes, as seen from its origin: the angle (its tangent)
// between the ray and the box's nearest point, which is the distance on the screen. The
// distance to a box is convex along a line, so a ternary search finds the nearest point.
double angleBeside(const Node& node, const Local& r, glm::dvec3 lo, glm::dvec3 hi, double from,
                   double to) {
  const auto gap = [&](double t) {
    const glm::dvec3 p = r.origin + r.direction * t;
    const glm::dvec3 d = glm::clamp(p, lo, hi) - p;
    return glm::dot(d, d);
  };
  for (int i = 0; i < 60; ++i) {
    const double a = from + (to - from) / 3, b = to - (to - from) / 3;
    if (gap(a) < gap(b)) {
      to = b;
    } else {
      from = a;
    }
  }
  const double t = (from + to) / 2;
  const glm::dvec3 p = r.origin + r.direction * t;
  const glm::dmat4& world = node.worldMatrix();
  const glm::dvec3 seen = glm::dvec3(world * glm::dvec4(p, 1.0)),
                   box = glm::dvec3(world * glm::dvec4(glm::clamp(p, lo, hi), 1.0));
  return glm::distance(seen, box) / std::max(t, 1e-9);
}

const Node& reportedObject(const Node& hit) {
  for (const Node* n = &hit; n; n = n->parentNode())
    if (n->hasRigidBody()) return *n;
  return hit;
}

}  // namespace

std::optional<host::RaycastHit> RayCaster::raycast(const host::Ray& ray, float maxDistance,
                                                   unsigned layerMask) const {
  // Through a box: the nearest hit wins. Only beside boxes, within their margins: the box the
  // ray passes nearest (seen from its origin) wins, so where the margins of two things
  // overlap, a press goes to the one drawn nearer to it.
  std::optional<host::RaycastHit> best, beside;
  double besideAngle = INFINITY;
  for (const Node* node : nodes_) {
    if (node->destroyed() || !node->collider() || !node->activeInHierarchy()) continue;
    const int layer = node->layer();
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    const BoxCollider& box = *node->collider();
    const Local r = toLocal(*node, ray);
    const glm::dvec3 lo = box.center - box.size / 2.0, hi = box.center + box.size / 2.0;
    const auto hitAt = [&](double t) {
      return host::RaycastHit{reportedObject(*node).handle(), static_cast<float>(t),
                              ray.origin + ray.direction * static_cast<float>(t)};
    };
    if (const auto through = span(r, lo, hi)) {
      if (through->first > static_cast<double>(maxDistance)) continue;
      if (!best || static_cast<double>(best->distance) > through->first)
        best = hitAt(through->first);
      continue;
    }
    if (best || box.margin <= 0) continue;
    const glm::dvec3 grow(box.margin);
    const auto near = span(r, lo - grow, hi + grow);
    if (!near || near->first > static_cast<double>(maxDistance)) continue;
    const double angle = angleBeside(*node, r, lo, hi, near->first, near->second);
    if (angle < besideAngle) {
      besideAngle = angle;
      beside = hitAt(near->first);
    }
  }
  return best ? best : beside;
}

}  // namespace quarterturn::engine
