// The game's scenes, read from the scene files: the menu at build index 0, the levels at
// 1 to kLastLevel.
#pragma once

#include <filesystem>

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/scene_file/type_registry.h"
#include "flow/progression.h"

namespace quarterturn::content {

using quarterturn::kLastLevel;

// What scene files need while the engine runs; it must outlive the engine's scene list.
struct GameContent {
  GameContent();
  engine::TypeRegistry types;  // the engine's component types and the game's
  engine::SceneExtras extras;  // shapes, screen elements and animations of live objects
};

// The scene list the game ships with, unless QUARTERTURN_SCENES names another. An installed
// game finds it beside its own executable, in ../share/quarterturn/scenes, so the install can
// move anywhere; a build run in place, with nothing installed beside it, reads the source
// tree's data/scenes.
std::filesystem::path defaultSceneList();

// The same choice with its inputs given: the variable's value (null when unset) and the
// running executable's path (empty when unknown).
std::filesystem::path chooseSceneList(const char* chosen, const std::filesystem::path& executable);

// Registers every scene of the list with the engine; a packed list (docs/scene-format.md)
// brings packed scenes, and is the only kind the web build reads. Throws engine::SceneFileError when the
// list itself cannot be read; a bad scene file shows when its scene loads.
void addGameScenes(engine::Engine& engine, GameContent& content,
                   const std::filesystem::path& sceneList = defaultSceneList());

}  // namespace quarterturn::content
