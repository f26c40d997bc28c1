// Read, check, then build: a refused file leaves the engine as it was.
#include "engine/scene_file/scene_loader.h"

#include "engine/scene_file/json_source.h"
#include "engine/scene_file/scene_build.h"
#include "engine/scene_file/scene_check.h"
#include "engine/scene_file/scene_parse.h"

namespace quarterturn::engine {

// Only the last step is given the engine. The document points into the text, so the caller's
// `text` has to stay alive until buildScene returns.
SceneLoadResult loadSceneText(Engine& engine, const TypeRegistry& types, std::string_view text,
                              const std::string& displayName) {
  const JsonSource source(text, displayName);
  SceneDocument doc = parseScene(source, types);
  checkScene(doc, source);
  return buildScene(engine, doc, displayName);
}

// Holds the results of parsing and checking so that building can happen later. The members must
// stay in this order: they are initialised as declared, and each one reads the one before it.
class PreparedScene {
 public:
  PreparedScene(const TypeRegistry& types, std::string text, std::string displayName)
      : text_(std::move(text)), source_(text_, displayName), doc_(parseScene(source_, types)) {
    checkScene(doc_, source_);
  }
  // Reads the document as const, so building does not use it up.
  SceneLoadResult build(Engine& engine) const { return buildScene(engine, doc_, source_.file()); }

 private:
  std::string text_;  // what the source and the document point into
  JsonSource source_;
  SceneDocument doc_;
};

std::shared_ptr<const PreparedScene> prepareSceneFile(const TypeRegistry& types,
                                                      const std::filesystem::path& file) {
  // Constructed in place and shared from there, because a copied or moved object could leave its
  // source pointing into another object's text.
  return std::make_shared<const PreparedScene>(types, readTextFile(file), file.string());
}

SceneLoadResult buildPreparedScene(Engine& engine, const PreparedScene& scene) {
  return scene.build(engine);
}

SceneLoadResult loadSceneFile(Engine& engine, const TypeRegistry& types,
                              const std::filesystem::path& file) {
  return loadSceneText(engine, types, readTextFile(file), file.string());
}

}  // namespace quarterturn::engine
