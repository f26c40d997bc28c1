// For now the scenes are made in code; scene files replace them.
#include "content/game_scenes.h"

#include "content/code_menu.h"

namespace quarterturn::content {

void addGameScenes(engine::Engine& engine) {
  addCodeSceneList(engine);
}

}  // namespace quarterturn::content
