// Euler angles of R = Ry(y) * Rx(x) * Rz(z), the convention pieces are judged by.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace quarterturn::engine {

// Degrees in [0, 360) for each axis. x comes from asin and lies in [-90, 90] before the wrap;
// at gimbal lock (x = +-90) z is 0 and the whole turn is in y. Rotations that are whole
// quarter turns up to float noise read exactly 0, 90, 180 or 270.
glm::vec3 eulerDegrees(const glm::dquat& rotation);

glm::dquat rotationFromEulerDegrees(const glm::dvec3& degrees);

// Wraps an angle in degrees into [0, 360) as a float; a value that only float rounding
// lifts to 360 reads 0, and -0 reads 0.
float wrapDegrees(double degrees);

}  // namespace quarterturn::engine
