// Turns the frame view's pieces into per-cube instance records for one instanced draw.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "view/frame_view.h"

namespace quarterturn::render {

struct CubeInstance {
  glm::mat4 model{1};                     // piece.world * translate(cube.at)
  glm::vec4 color{1};                     // alpha is the cube's times the piece's opacity
  glm::vec4 params{0};                    // x: mark, y: highlighted (0 or 1)
  std::array<std::uint8_t, 4> idColor{};  // the piece id as the id pass writes it
};

struct CubeBatch {
  std::size_t opaque = 0;       // instances [0, opaque)
  std::size_t translucent = 0;  // instances [opaque, opaque + translucent)
  bool overflowed = false;      // some visible cubes did not fit in `out`
};

// Opaque cubes first, then translucent ones, each in the frame's order; cubes that end up
// fully transparent are left out. Piece cube ranges past the end of frame.cubes are cut short.
CubeBatch collectCubes(const view::FrameView& frame, std::span<CubeInstance> out);

// The colour the id pass writes for a piece: (id & 0xff, id >> 8 & 0xff, id >> 16 & 0xff, 255).
std::array<std::uint8_t, 4> pieceIdColor(std::uint32_t id);

}  // namespace quarterturn::render
