// Finds the object a slash-separated path of names stands for among a scene file's objects.
#pragma once

#include "engine/scene_file/json_source.h"
#include "engine/scene_file/scene_document.h"

namespace quarterturn::engine {

// The first step names a root object, each further step a child of the one before; "*"
// stands for the first (root or child) object. A step matching no object, or several
// siblings, is refused at the path's place in the file.
std::size_t resolvePath(const SceneDocument& doc, const std::string& path,
                        const std::string& pointer, const JsonSource& source);

}  // namespace quarterturn::engine
