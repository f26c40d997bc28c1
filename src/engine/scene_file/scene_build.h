// Makes a checked scene document's objects, components, field values and bindings.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_document.h"
#include "engine/scene_file/scene_loader.h"

namespace quarterturn::engine {

// `doc` must have passed checkScene. Should anything still fail, the objects made so far
// are destroyed and SceneFileError names `file`.
SceneLoadResult buildScene(Engine& engine, const SceneDocument& doc, const std::string& file);

}  // namespace quarterturn::engine
