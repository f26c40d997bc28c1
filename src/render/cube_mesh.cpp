// Builds the cube's faces from their normals and an up direction per face.
#include "render/cube_mesh.h"

#include <glm/geometric.hpp>

namespace quarterturn::render {
namespace {

struct Face {
  glm::vec3 normal, up;
};

// Side faces keep +y up so an arrow on them points up; top and bottom take z.
constexpr std::array<Face, kCubeFaces> kFaces{{{{1, 0, 0}, {0, 1, 0}},
                                               {{-1, 0, 0}, {0, 1, 0}},
                                               {{0, 0, 1}, {0, 1, 0}},
                                               {{0, 0, -1}, {0, 1, 0}},
                                               {{0, 1, 0}, {0, 0, -1}},
                                               {{0, -1, 0}, {0, 0, 1}}}};

std::array<CubeCorner, kCubeVertexCount> makeCorners() {
  std::array<CubeCorner, kCubeVertexCount> corners{};
  constexpr std::array<glm::vec2, 4> uvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (std::size_t f = 0; f < kFaces.size(); ++f) {
    const Face& face = kFaces[f];
    const glm::vec3 right = glm::cross(face.up, face.normal);
    for (std::size_t c = 0; c < uvs.size(); ++c) {
      const glm::vec2 uv = uvs[c];
      CubeCorner& v = corners[f * 4 + c];
      v.position = 0.5f * face.normal + (uv.x - 0.5f) * right + (uv.y - 0.5f) * face.up;
      v.normal = face.normal;
      v.right = right;
      v.up = face.up;
      v.uv = uv;
    }
  }
  return corners;
}

}  // namespace

const std::array<CubeCorner, kCubeVertexCount>& cubeCorners() {
  static const std::array<CubeCorner, kCubeVertexCount> corners = makeCorners();
  return corners;
}

}  // namespace quarterturn::render
