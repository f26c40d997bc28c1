// Scenes are data: this only connects the scene list to the engine and the registry.
#include "content/game_scenes.h"

#include <cstdlib>

#include "assist/assist_types.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/scene_file/scene_list.h"
#include "game_types.h"

#ifndef QT_DATA_DIR
#define QT_DATA_DIR "data"
#endif

namespace quarterturn::content {

GameContent::GameContent() {
  engine::registerEngineTypes(types);
  for (const host::TypeInfo* t : gameTypes()) types.add(*t);
  for (const host::TypeInfo* t : assist::assistTypes()) types.add(*t);
}

std::filesystem::path defaultSceneList() {
  if (const char* chosen = std::getenv("QUARTERTURN_SCENES"); chosen && *chosen) return chosen;
  return std::filesystem::path(QT_DATA_DIR) / "scenes" / "scenes.json";
}

void addGameScenes(engine::Engine& engine, GameContent& content,
                   const std::filesystem::path& sceneList) {
  for (const auto& entry : engine::loadSceneList(sceneList))
    engine.addScene(engine::sceneFileEntry(entry, content.types, &content.extras));
}

}  // namespace quarterturn::content
