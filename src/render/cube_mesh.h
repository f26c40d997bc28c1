// The unit cube every piece is built from: four corners per face, so each face has its own
// normal and its own 0..1 texture square for the markings.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace quarterturn::render {

struct CubeVertex {
  glm::vec3 position{0};  // corners at +-0.5
  glm::vec3 normal{0};
  glm::vec2 uv{0};  // u to the right and v up, seen from outside the face
};

inline constexpr std::size_t kCubeVertexCount = 24;
inline constexpr std::size_t kCubeIndexCount = 36;

const std::array<CubeVertex, kCubeVertexCount>& cubeVertices();
const std::array<std::uint16_t, kCubeIndexCount>& cubeIndices();

}  // namespace quarterturn::render
