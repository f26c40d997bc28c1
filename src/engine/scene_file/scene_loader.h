// Loads scene files into the engine: everything is checked before the first object is made.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_file/animation_controller.h"
#include "engine/scene_file/piece_shape.h"
#include "engine/scene_file/scene_file_error.h"
#include "engine/scene_file/type_registry.h"
#include "engine/scene_file/ui_element.h"

namespace quarterturn::engine {

struct ShapedObject {
  host::Object object;
  PieceShape shape;
};

struct UiObject {
  host::Object object;
  UiElement element;
};

struct AnimatedObject {
  host::Object object;
  std::shared_ptr<const AnimationController> controller;  // shared by the objects naming it
};

// What a scene file made. Nodes have no room for shapes, screen elements or animation
// controllers, so those are kept here beside them, keyed by object handle (a handle reads
// as none once its object is destroyed).
struct SceneLoadResult {
  std::vector<host::Object> roots;  // in file order
  std::vector<ShapedObject> shapes;
  std::vector<UiObject> ui;
  std::vector<AnimatedObject> animations;
};

// Throws SceneFileError, having created nothing, when the file is unreadable or wrong in
// any way. Call it from a scene entry's build step: the engine holds every creation step
// until the whole scene exists, so components see their fields set and events bound.
SceneLoadResult loadSceneFile(Engine& engine, const TypeRegistry& types,
                              const std::filesystem::path& file);

// A scene file read and checked whole, not yet built: preparing throws SceneFileError for
// any mistake in the file, before anything of the engine is touched.
class PreparedScene;
std::shared_ptr<const PreparedScene> prepareSceneFile(const TypeRegistry& types,
                                                      const std::filesystem::path& file);
SceneLoadResult buildPreparedScene(Engine& engine, const PreparedScene& scene);

// The same for text in memory; `displayName` stands for the file in errors.
SceneLoadResult loadSceneText(Engine& engine, const TypeRegistry& types, std::string_view text,
                              const std::string& displayName);

}  // namespace quarterturn::engine
