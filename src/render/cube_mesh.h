// The unit cube every piece is built from: four corners per face, so each face has its own
// axes and its own 0..1 texture square for the markings.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace quarterturn::render {

struct CubeCorner {
  glm::vec3 position{0};  // corners at +-0.5
  glm::vec3 normal{0};
  glm::vec3 right{0};  // the face's u and v directions, seen from outside the face
  glm::vec3 up{0};
  glm::vec2 uv{0};
};

inline constexpr std::size_t kCubeFaces = 6;
inline constexpr std::size_t kCubeVertexCount = 4 * kCubeFaces;
inline constexpr std::size_t kCubeIndexCount = 6 * kCubeFaces;

// Face f owns corners [4f, 4f + 4), counter-clockwise from its (0, 0) corner.
const std::array<CubeCorner, kCubeVertexCount>& cubeCorners();

}  // namespace quarterturn::render
