// Breadth-first search over the moves a level's rig allows, turning with the engine's own
// code and judging with the game's own check: proves a level winnable and finds its par.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace quarterturn::tools {

enum class Swipe { Right, Left, Up, Down };
const char* swipeName(Swipe s);

struct SolverPiece {
  std::string name;  // "Plane" never turns
  std::string tag;   // "CenterCubes" turns only left and right
  glm::dquat start{1, 0, 0, 0};
};

struct SolverLevel {
  std::string scene;
  std::string check;
  std::vector<SolverPiece> pieces;  // Cube1..Cube4 in order
  float steps = 9;
  float byangle = 90;
};

struct SolverMove {
  std::size_t piece;
  Swipe swipe;
};

struct SolverResult {
  std::vector<glm::vec3> startEuler;  // as the pieces read at the start
  bool solvedAtStart = false;
  std::optional<std::vector<SolverMove>> plan;  // a shortest winning plan; none if unwinnable
  std::size_t reachable = 0;                    // arrangements the rig can reach
};

// Throws std::invalid_argument for an unknown check or more pieces than the search handles.
SolverResult solveLevel(const SolverLevel& level);

}  // namespace quarterturn::tools
