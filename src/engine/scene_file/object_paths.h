// Finds the object a slash-separated path of names stands for among a scene file's objects.
#pragma once

#include "engine/scene_file/json_source.h"
#include "engine/scene_file/scene_document.h"

namespace quarterturn::engine {

// By the rules of engine/object_path_walk.h, "*" taking the first object. A step matching no
// object, or a name matching several siblings, is refused at the path's place in the file.
std::size_t resolvePath(const SceneDocument& doc, const std::string& path,
                        const std::string& pointer, const JsonSource& source);

}  // namespace quarterturn::engine
