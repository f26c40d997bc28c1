// A scene file of a test's own text, written to a scratch folder, loaded through the scene
// loader as build index 1 with the engine's types, and the folder removed again.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/scene_file/type_registry.h"
#include "support/scratch_files.h"

namespace quarterturn::testing {

class ScratchSceneTest : public ::testing::Test {
 protected:
  ScratchSceneTest() { engine::registerEngineTypes(types); }

  void loadScene(std::string_view json, const char* prefix = "scratch-scene") {
    const auto file = makeScratchDirectory(prefix) / "test.json";
    std::ofstream(file) << json;
    e.addScene(engine::sceneFileEntry({1, "Test", file}, types, &extras));
    e.loadNow(1);
    std::filesystem::remove_all(file.parent_path());
  }

  engine::TypeRegistry types;
  engine::SceneExtras extras;
  engine::Engine e;
};

}  // namespace quarterturn::testing
