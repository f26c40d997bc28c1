// Euler extraction in double precision, so that float noise from many small turns never
// shows up in the rounded angles the solution check compares.
#include "engine/euler.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

namespace quarterturn::engine {
namespace {

// Closer than this to |sin x| = 1 the y and z axes coincide; at 1e-10 x is within about a
// thousandth of a degree of +-90, far below what rounding to whole degrees can see.
constexpr double kGimbalLockMargin = 1e-10;

double toDegrees(double radians) {
  return radians * (180.0 / glm::pi<double>());
}

}  // namespace

float wrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  auto f = static_cast<float>(d);
  if (f >= 360.0f) f = 0.0f;
  return f + 0.0f;
}

glm::vec3 eulerDegrees(const glm::dquat& rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(rotation));
  // glm is column-major: m[col][row].
  auto at = [&](int row, int col) { return m[col][row]; };
  const double sinX = std::clamp(-at(1, 2), -1.0, 1.0);
  double x = 0, y = 0, z = 0;
  if (std::abs(sinX) > 1.0 - kGimbalLockMargin) {
    x = sinX > 0 ? 90.0 : -90.0;
    y = toDegrees(std::atan2(-at(2, 0), at(0, 0)));
    z = 0;
  } else {
    x = toDegrees(std::asin(sinX));
    y = toDegrees(std::atan2(at(0, 2), at(2, 2)));
    z = toDegrees(std::atan2(at(1, 0), at(1, 1)));
  }
  return {wrapDegrees(x), wrapDegrees(y), wrapDegrees(z)};
}

glm::dquat rotationFromEulerDegrees(const glm::dvec3& degrees) {
  const glm::dvec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::dvec3(0, 1, 0)) * glm::angleAxis(r.x, glm::dvec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
}

}  // namespace quarterturn::engine
