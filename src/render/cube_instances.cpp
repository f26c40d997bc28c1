// Opaque and translucent cubes are drawn by different passes, so they are kept in two runs.
#include "render/cube_instances.h"

#include <algorithm>
#include <glm/ext/matrix_transform.hpp>

namespace quarterturn::render {
namespace {

// Alpha this close to 1 is opaque: 8-bit scene colours land just under it.
constexpr float kOpaqueAlpha = 254.5f / 255.0f;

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
        const float alpha = std::clamp(cube.color.a * piece.opacity, 0.0f, 1.0f);
        if (!(alpha > 0) || (alpha >= kOpaqueAlpha) != opaquePass) continue;
        if (written == out.size()) {
          batch.overflowed = true;
          continue;
        }
        CubeInstance& instance = out[written++];
        instance.model = glm::translate(piece.world, cube.at);
        instance.color = glm::vec4(glm::vec3(cube.color), opaquePass ? 1.0f : alpha);
        instance.params = {static_cast<float>(cube.mark), piece.highlighted ? 1.0f : 0.0f, 0, 0};
        instance.idColor = pieceIdColor(piece.id);
      }
    }
    (opaquePass ? batch.opaque : batch.translucent) = written - batch.opaque;
  }
  return batch;
}

}  // namespace quarterturn::render
