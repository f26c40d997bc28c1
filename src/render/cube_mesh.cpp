// Builds the cube's faces from their normals and an up direction per face.
#include "render/cube_mesh.h"

#include <glm/geometric.hpp>

namespace quarterturn::render {
namespace {

struct Face {
  glm::vec3 normal, up;
};

// Side faces keep +y up so an arrow on them points up; top and bottom take z.
constexpr std::array<Face, 6> kFaces{{{{1, 0, 0}, {0, 1, 0}},
                                      {{-1, 0, 0}, {0, 1, 0}},
                                      {{0, 0, 1}, {0, 1, 0}},
                                      {{0, 0, -1}, {0, 1, 0}},
                                      {{0, 1, 0}, {0, 0, -1}},
                                      {{0, -1, 0}, {0, 0, 1}}}};

std::array<CubeVertex, kCubeVertexCount> makeVertices() {
  std::array<CubeVertex, kCubeVertexCount> vertices{};
  constexpr std::array<glm::vec2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (std::size_t f = 0; f < kFaces.size(); ++f) {
    const Face& face = kFaces[f];
    const glm::vec3 right = glm::cross(face.up, face.normal);
    for (std::size_t c = 0; c < corners.size(); ++c) {
      const glm::vec2 uv = corners[c];
      CubeVertex& v = vertices[f * 4 + c];
      v.position = 0.5f * face.normal + (uv.x - 0.5f) * right + (uv.y - 0.5f) * face.up;
      v.normal = face.normal;
      v.uv = uv;
    }
  }
  return vertices;
}

std::array<std::uint16_t, kCubeIndexCount> makeIndices() {
  std::array<std::uint16_t, kCubeIndexCount> indices{};
  constexpr std::array<std::uint16_t, 6> quad{0, 1, 2, 0, 2, 3};
  for (std::size_t f = 0; f < 6; ++f) {
    for (std::size_t i = 0; i < quad.size(); ++i) {
      indices[f * 6 + i] = static_cast<std::uint16_t>(f * 4 + quad[i]);
    }
  }
  return indices;
}

}  // namespace

const std::array<CubeVertex, kCubeVertexCount>& cubeVertices() {
  static const std::array<CubeVertex, kCubeVertexCount> vertices = makeVertices();
  return vertices;
}

const std::array<std::uint16_t, kCubeIndexCount>& cubeIndices() {
  static const std::array<std::uint16_t, kCubeIndexCount> indices = makeIndices();
  return indices;
}

}  // namespace quarterturn::render
