// Scenes are data: this only connects the scene list to the engine and the registry.
#include "content/game_scenes.h"

#include <cstdlib>
#include <system_error>

#include "assist/assist_types.h"
#include "daily/daily_types.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_entry.h"
#include "engine/scene_file/scene_list.h"
#include "engine/services/file_io.h"
#include "game_types.h"

// The source tree's data, for builds run where they were built; the web page builds its
// scenes in there instead.
#ifndef QT_DATA_DIR
#define QT_DATA_DIR "data"
#endif
// The web build ships its scenes packed (docs/scene-format.md), and links no JSON reader.
#ifndef QT_SCENE_LIST
#define QT_SCENE_LIST "scenes.json"
#endif

namespace quarterturn::content {

GameContent::GameContent() {
  engine::registerEngineTypes(types);
  for (const host::TypeInfo* t : gameTypes()) types.add(*t);
  for (const host::TypeInfo* t : assist::assistTypes()) types.add(*t);
  for (const host::TypeInfo* t : daily::dailyTypes()) types.add(*t);
}

std::filesystem::path chooseSceneList(const char* chosen, const std::filesystem::path& executable) {
  if (chosen && *chosen) return chosen;
  if (!executable.empty()) {
    const std::filesystem::path installed =
        executable.parent_path() / ".." / "share" / "quarterturn" / "scenes" / QT_SCENE_LIST;
    if (engine::regularFileSize(installed.string())) return installed.lexically_normal();
  }
  return std::filesystem::path(QT_DATA_DIR) / "scenes" / QT_SCENE_LIST;
}

std::filesystem::path defaultSceneList() {
  std::filesystem::path executable;
#ifndef __EMSCRIPTEN__
  std::error_code error;
  executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable.clear();
#endif
  return chooseSceneList(std::getenv("QUARTERTURN_SCENES"), executable);
}

void addGameScenes(engine::Engine& engine, GameContent& content,
                   const std::filesystem::path& sceneList) {
  engine.setShapeKeeper(&content.extras);
#ifndef QT_PACKED_SCENES_ONLY
  if (!engine::isPackedSceneList(sceneList)) {
    for (const auto& entry : engine::loadSceneList(sceneList))
      engine.addScene(engine::sceneFileEntry(entry, content.types, &content.extras));
    return;
  }
#endif
  for (const auto& entry : engine::loadPackedSceneList(sceneList))
    engine.addScene(engine::packedSceneEntry(entry, content.types, &content.extras));
}

}  // namespace quarterturn::content
