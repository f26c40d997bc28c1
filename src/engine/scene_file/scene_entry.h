// Scene list entries whose build step loads their scene file.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/scene_file/scene_list.h"
#include "engine/scene_file/scene_loader.h"
#include "engine/scene_file/type_registry.h"

namespace quarterturn::engine {

// `types` and `extras` must outlive the engine's scene list. A file refused when its scene is
// asked for is not loaded: the scene that is up stays, and the error goes to the debug log.
SceneEntry sceneFileEntry(const SceneListEntry& entry, const TypeRegistry& types,
                          SceneExtras* extras = nullptr);

// The same for files of another form: `prepare` reads and checks the file whole, throwing
// SceneFileError, and gives the step that builds it.
using ScenePreparer =
    std::function<std::function<SceneLoadResult(Engine&)>(const std::filesystem::path&)>;
SceneEntry sceneFileEntry(const SceneListEntry& entry, ScenePreparer prepare,
                          SceneExtras* extras = nullptr);

}  // namespace quarterturn::engine
