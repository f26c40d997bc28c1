// Rays through screen points and their inverse, the projection of world points, both from
// the camera's matrices.
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/node.h"
#include "engine/screen_layout.h"

namespace quarterturn::engine {

const host::TypeInfo& PerspectiveCamera::typeInfo() {
  static const host::TypeInfo info = host::withStepsOf<PerspectiveCamera>(host::TypeInfo{"Camera"});
  return info;
}

glm::dmat4 PerspectiveCamera::viewMatrix() const {
  const auto& node = dynamic_cast<const Node&>(*object());
  const glm::dquat q = node.worldRotation();
  const glm::dvec3 right = q * glm::dvec3(1, 0, 0);
  const glm::dvec3 up = q * glm::dvec3(0, 1, 0);
  const glm::dvec3 forward = q * glm::dvec3(0, 0, 1);
  const glm::dvec3 eye = node.worldPosition();
  // Rows: right, up and backward; our world looks along +z, OpenGL's camera along -z.
  glm::dmat4 v(1.0);
  for (int c = 0; c < 3; ++c) {
    v[c][0] = right[c];
    v[c][1] = up[c];
    v[c][2] = -forward[c];
  }
  v[3][0] = -glm::dot(right, eye);
  v[3][1] = -glm::dot(up, eye);
  v[3][2] = glm::dot(forward, eye);
  return v;
}

glm::dmat4 PerspectiveCamera::projectionMatrix() const {
  const glm::dvec2 screen(screenSize);
  const double aspect = screen.x / screen.y;
  glm::dmat4 p(0.0);
  if (wideViewHeight > 0 && isWide(screen)) {
    // A crop of the 9:16 view: narrower by the part of its height shown, moved off its axis
    // so that the part's centre is the screen's.
    const double h = std::max(static_cast<double>(wideViewHeight), wideViewWidth / aspect);
    const double t =
        std::tan(glm::radians(static_cast<double>(verticalFovDegrees)) / 2) * h / kLayoutSize.y;
    p[0][0] = 1 / (t * aspect);
    p[1][1] = 1 / t;
    p[2][0] = 2 * wideViewX / (h * aspect);
    p[2][1] = 2 * wideViewY / h;
  } else {
    const double t = fittedTanHalfFov(verticalFovDegrees, screen);
    p[0][0] = 1 / (t * aspect);
    p[1][1] = 1 / t;
  }
  p[2][2] = -(kFar + kNear) / (kFar - kNear);
  p[2][3] = -1;
  p[3][2] = -2 * kFar * kNear / (kFar - kNear);
  return p;
}

host::Ray PerspectiveCamera::screenPointToRay(glm::vec2 screen) const {
  const glm::dmat4 view = viewMatrix();
  const glm::dmat4 inverse = glm::inverse(projectionMatrix() * view);
  const glm::dvec2 ndc = 2.0 * glm::dvec2(screen) / glm::dvec2(screenSize) - 1.0;
  const glm::dvec4 near = inverse * glm::dvec4(ndc, -1, 1);
  const glm::dvec4 far = inverse * glm::dvec4(ndc, 1, 1);
  const glm::dvec3 origin = glm::dvec3(glm::inverse(view)[3]);
  const glm::dvec3 dir = glm::normalize(glm::dvec3(far) / far.w - glm::dvec3(near) / near.w);
  return {glm::vec3(origin), glm::vec3(dir)};
}

glm::vec2 PerspectiveCamera::worldToScreenPoint(glm::vec3 world) const {
  const glm::dvec4 clip = projectionMatrix() * viewMatrix() * glm::dvec4(glm::dvec3(world), 1);
  if (clip.w <= 0) return {-1, -1};  // behind the camera
  const glm::dvec2 ndc = glm::dvec2(clip) / clip.w;
  return glm::vec2((ndc + 1.0) / 2.0 * glm::dvec2(screenSize));
}

}  // namespace quarterturn::engine
