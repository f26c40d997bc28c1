// The button a keyboard's Enter stands for: the visible panel's main one.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/ui_button.h"

namespace quarterturn::frontend {

// The first active, enabled button inside an active panel (the win panel's Next), else the
// first active, enabled button anywhere (the menu's PLAY); nullptr when there is none.
// "First" is scene order, which is how the scenes list a panel's buttons, main one first.
const engine::UiButton* findMainButton(const engine::Engine& engine, engine::SceneExtras& extras);

}  // namespace quarterturn::frontend
