// Read, check, then build: a refused file leaves the engine as it was.
#include "engine/scene_file/scene_loader.h"

#include "engine/scene_file/json_source.h"
#include "engine/scene_file/scene_build.h"
#include "engine/scene_file/scene_check.h"
#include "engine/scene_file/scene_parse.h"

namespace quarterturn::engine {

SceneLoadResult loadSceneText(Engine& engine, const TypeRegistry& types, std::string_view text,
                              const std::string& displayName) {
  const JsonSource source(text, displayName);
  SceneDocument doc = parseScene(source, types);
  checkScene(doc, source);
  return buildScene(engine, doc, displayName);
}

SceneLoadResult loadSceneFile(Engine& engine, const TypeRegistry& types,
                              const std::filesystem::path& file) {
  return loadSceneText(engine, types, readTextFile(file), file.string());
}

}  // namespace quarterturn::engine
