// The menu scene put together in code: the menu component with its six animated elements,
// the level flow, a wallet and the services started at launch.
#pragma once

#include "engine/engine.h"

namespace quarterturn::content {

void buildCodeMenu(engine::Engine& engine);
engine::SceneEntry codeMenuScene();

// The menu at 0 and code levels "Level1".."Level40" (two unturned pieces each).
void addCodeSceneList(engine::Engine& engine);

}  // namespace quarterturn::content
