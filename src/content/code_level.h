// A level scene put together in code: the rig, the check, the level manager, a camera and
// two to four pieces. Used by the demo, the tests and the benchmarks until scene files exist.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/engine.h"

namespace quarterturn::content {

struct PieceSpec {
  glm::vec3 startEuler{0, 0, 0};
  std::string name;  // defaults to Cube1..Cube4
  std::string tag = "Untagged";
};

struct CodeLevelSpec {
  std::string check = "ConditionLevel1";
  std::vector<PieceSpec> pieces;
  int reward = 5;               // diamonds for the win
  std::string levelText = "1";  // what "Level Number" shows outside endless mode
};

// Fills the engine's current scene; call it from a scene entry's build step.
void buildCodeLevel(engine::Engine& engine, const CodeLevelSpec& design);

// A scene entry whose build step is buildCodeLevel(design).
engine::SceneEntry codeLevelScene(int buildIndex, std::string name, CodeLevelSpec design);

// Where a piece's front part is on screen, for taps and swipes.
glm::vec2 screenPositionOf(engine::Engine& engine, std::string_view objectName);

}  // namespace quarterturn::content
