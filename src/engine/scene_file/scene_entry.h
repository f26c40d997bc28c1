// Scene list entries whose build step loads their scene file.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/scene_file/scene_list.h"
#include "engine/scene_file/type_registry.h"

namespace quarterturn::engine {

// `types` and `extras` must outlive the engine's scene list. A file refused when its scene is
// asked for is not loaded: the scene that is up stays, and the error goes to the debug log.
SceneEntry sceneFileEntry(const SceneListEntry& entry, const TypeRegistry& types,
                          SceneExtras* extras = nullptr);

}  // namespace quarterturn::engine
