// Opaque and translucent cubes are drawn by different passes, so they are kept in two runs.
// Only faces that can show are sent: on a CPU-shaded driver every triangle costs set-up on the
// calling thread, and the faces turned away or pressed against a neighbour are over half.
#include "render/cube_instances.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>

namespace quarterturn::render {
namespace {

// Alpha this close to 1 is opaque: 8-bit scene colours land just under it.
constexpr float kOpaqueAlpha = 254.5f / 255.0f;

std::array<std::int16_t, 4> snorm16(glm::vec3 v) {
  const auto c = [](float x) {
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
  };
  return {c(v.x), c(v.y), c(v.z), 0};
}

std::array<std::int16_t, 4> unitSnorm16(glm::vec3 v) {
  return snorm16(glm::length(v) > 0 ? glm::normalize(v) : glm::vec3(0));
}

float alphaOf(const view::CubeView& cube, const view::PieceView& piece) {
  return std::clamp(cube.color.a * piece.opacity, 0.0f, 1.0f);
}

// The face of a cube that lies against a cube `offset` away, or -1 if they do not touch.
int faceToward(glm::vec3 offset) {
  if (std::abs(glm::dot(offset, offset) - 1) > 1e-3f) return -1;
  const auto& corners = cubeCorners();
  for (std::size_t f = 0; f < kCubeFaces; ++f) {
    const glm::vec3 d = offset - corners[f * 4].normal;
    if (glm::dot(d, d) < 1e-4f) return static_cast<int>(f);
  }
  return -1;
}

// Which edge of face f a neighbour in direction (face) k lies past: 0..3 for +u, -u, +v, -v,
// or -1 when k is the face's own normal or its opposite.
int edgeToward(std::size_t f, std::size_t k) {
  const CubeCorner& face = cubeCorners()[f * 4];
  const glm::vec3 n = cubeCorners()[k * 4].normal;
  const std::array<glm::vec3, 4> edges{face.right, -face.right, face.up, -face.up};
  for (std::size_t e = 0; e < edges.size(); ++e) {
    if (glm::dot(edges[e], n) > 0.5f) return static_cast<int>(e);
  }
  return -1;
}

struct Neighbours {
  std::uint8_t hidden = 0;
  std::uint32_t seams = 0;
};

// Neighbours of cube `i` among the piece's cubes drawn in the same run: the faces pressed
// against one, and the face edges across which the piece's surface runs on.
Neighbours neighboursOf(const view::FrameView& frame, const view::PieceView& piece,
                        std::size_t first, std::size_t last, std::size_t i, bool opaque) {
  Neighbours found;
  if (last - first > kNeighbourSearchCubes) return found;
  for (std::size_t j = first; j < last; ++j) {
    const float alpha = alphaOf(frame.cubes[j], piece);
    if (j == i || !(alpha > 0) || (alpha >= kOpaqueAlpha) != opaque) continue;
    const int k = faceToward(frame.cubes[j].at - frame.cubes[i].at);
    if (k < 0) continue;
    found.hidden = static_cast<std::uint8_t>(found.hidden | (1u << k));
    for (std::size_t f = 0; f < kCubeFaces; ++f) {
      const int edge = edgeToward(f, static_cast<std::size_t>(k));
      if (edge >= 0) found.seams |= 1u << (f * 4 + static_cast<std::size_t>(edge));
    }
  }
  return found;
}

std::uint8_t unorm8(float x) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::array<std::uint8_t, 4> pieceIdColor(std::uint32_t id) {
  return {static_cast<std::uint8_t>(id & 0xffu), static_cast<std::uint8_t>((id >> 8) & 0xffu),
          static_cast<std::uint8_t>((id >> 16) & 0xffu), 255};
}

CubeBatch collectCubes(const view::FrameView& frame, std::span<CubeInstance> out) {
  CubeBatch batch;
  std::size_t written = 0;
  for (const bool opaquePass : {true, false}) {
    for (const view::PieceView& piece : frame.pieces) {
      if (!(piece.opacity > 0)) continue;
      const std::size_t first = std::min<std::size_t>(piece.firstCube, frame.cubes.size());
      const std::size_t last = std::min<std::size_t>(first + piece.cubeCount, frame.cubes.size());
      for (std::size_t i = first; i < last; ++i) {
        const view::CubeView& cube = frame.cubes[i];
        const float alpha = alphaOf(cube, piece);
        if (!(alpha > 0) || (alpha >= kOpaqueAlpha) != opaquePass) continue;
        if (written == out.size()) {
          batch.overflowed = true;
          continue;
        }
        CubeInstance& instance = out[written++];
        instance.model = glm::translate(piece.world, cube.at);
        instance.color = glm::vec4(glm::vec3(cube.color), opaquePass ? 1.0f : alpha);
        instance.params = {static_cast<float>(cube.mark), piece.highlighted ? 1.0f : 0.0f,
                           piece.hinted ? 1.0f : 0.0f, 0};
        instance.idColor = pieceIdColor(piece.id);
        const Neighbours neighbours = neighboursOf(frame, piece, first, last, i, opaquePass);
        instance.hiddenFaces = neighbours.hidden;
        instance.seams = neighbours.seams;
      }
    }
    (opaquePass ? batch.opaque : batch.translucent) = written - batch.opaque;
  }
  return batch;
}

namespace {

// Whether face f of the cube is drawn: not pressed against a neighbour, and turned strictly
// towards the eye (edge-on faces cover nothing).
bool faceShows(const CubeInstance& cube, const glm::mat3& normals, std::size_t f, glm::vec3 eye) {
  if ((cube.hiddenFaces >> f) & 1u) return false;
  const glm::vec3 outward = cubeCorners()[f * 4].normal;
  const glm::vec3 centre(cube.model * glm::vec4(outward * 0.5f, 1));
  return glm::dot(eye - centre, normals * outward) > 0;
}

// The face edges with no face of the piece beyond them: bits +u, -u, +v, -v.
std::uint8_t outlineEdges(const CubeInstance& cube, std::size_t f) {
  return static_cast<std::uint8_t>(~(cube.seams >> (f * 4)) & 0xfu);
}

bool outlined(const CubeInstance& cube) {
  return cube.params.y > 0.5f || cube.params.z > 0.5f;
}

// The glow byte of a face: 0 for none, else kGlowOn | kGlowSelected / kGlowHinted | edges.
std::uint8_t glowOf(const CubeInstance& cube, std::size_t f) {
  if (!outlined(cube)) return 0;
  return static_cast<std::uint8_t>(kGlowOn | (cube.params.y > 0.5f ? kGlowSelected : 0u) |
                                   (cube.params.z > 0.5f ? kGlowHinted : 0u) |
                                   outlineEdges(cube, f));
}

}  // namespace

std::size_t expandCube(const CubeInstance& cube, glm::vec3 eye, std::span<PieceVertex> out) {
  const glm::mat3 axes(cube.model);
  // Normals go through the inverse transpose, so they stay outward under any scale or mirror.
  const glm::mat3 normals = glm::inverseTranspose(axes);
  const std::array<std::uint8_t, 4> color{unorm8(cube.color.r), unorm8(cube.color.g),
                                          unorm8(cube.color.b), unorm8(cube.color.a)};
  const auto mark = static_cast<std::uint8_t>(std::clamp(cube.params.x, 0.0f, 255.0f));
  const auto& corners = cubeCorners();
  std::size_t written = 0;
  for (std::size_t f = 0; f < kCubeFaces; ++f) {
    if (!faceShows(cube, normals, f, eye)) continue;
    if ((written + 1) * 4 > out.size()) break;
    const CubeCorner& first = corners[f * 4];
    const auto right = unitSnorm16(axes * first.right);
    const auto up = unitSnorm16(axes * first.up);
    const auto outward = unitSnorm16(normals * first.normal);
    const std::uint8_t glow = glowOf(cube, f);
    for (std::size_t c = f * 4; c < f * 4 + 4; ++c) {
      PieceVertex& v = out[written * 4 + c - f * 4];
      v.position = glm::vec3(cube.model * glm::vec4(corners[c].position, 1));
      v.right = right;
      v.up = up;
      v.normal = outward;
      v.color = color;
      v.face = {static_cast<std::uint8_t>(corners[c].uv.x > 0.5f ? 255 : 0),
                static_cast<std::uint8_t>(corners[c].uv.y > 0.5f ? 255 : 0), mark, glow};
      v.idColor = cube.idColor;
    }
    ++written;
  }
  return written;
}

std::size_t expandHalo(const CubeInstance& cube, glm::vec3 eye, std::span<PieceVertex> out) {
  if (!outlined(cube)) return 0;
  const glm::mat3 normals = glm::inverseTranspose(glm::mat3(cube.model));
  const auto& corners = cubeCorners();
  std::size_t written = 0;
  for (std::size_t f = 0; f < kCubeFaces; ++f) {
    const std::uint8_t edges = outlineEdges(cube, f);
    if (edges == 0 || !faceShows(cube, normals, f, eye)) continue;
    if ((written + 1) * 4 > out.size()) break;
    const CubeCorner& face = corners[f * 4];
    // The face's square, grown past its outline edges only: the halos of neighbouring faces
    // meet at their seams instead of overlapping.
    const auto reach = [edges](unsigned bit) { return edges & bit ? 0.5f + kHaloWidth : 0.5f; };
    const glm::vec2 lo(-reach(2), -reach(8));
    const glm::vec2 hi(reach(1), reach(4));
    constexpr std::array<glm::vec2, 4> uvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    for (std::size_t c = 0; c < uvs.size(); ++c) {
      const glm::vec2 at = glm::mix(lo, hi, uvs[c]);
      PieceVertex& v = out[written * 4 + c];
      v = PieceVertex{};
      v.position = glm::vec3(cube.model *
                             glm::vec4(0.5f * face.normal + at.x * face.right + at.y * face.up, 1));
      v.right = snorm16(glm::vec3(at / (0.5f + kHaloWidth), 0));
      v.face = {0, 0, 0, glowOf(cube, f)};
      v.idColor = cube.idColor;
    }
    ++written;
  }
  return written;
}

}  // namespace quarterturn::render
