// How a piece looks, for a renderer: unit cubes on a grid, each with a colour and a mark.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene_file/rgba.h"

namespace quarterturn::engine {

struct ShapeCube {
  glm::ivec3 at{0};  // grid cell, in the object's local space
  Rgba color;
  std::string mark;  // a decal the renderer knows by name; empty for none

  friend bool operator==(const ShapeCube&, const ShapeCube&) = default;
};

struct PieceShape {
  std::vector<ShapeCube> cubes;  // at least one, each cell at most once

  friend bool operator==(const PieceShape&, const PieceShape&) = default;
};

}  // namespace quarterturn::engine
