// The buttons a keyboard stands for: Enter's main action of the screen, and the side buttons
// that have keys of their own.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/ui_button.h"

namespace quarterturn::frontend {

// The side buttons, by the names the scenes give their nodes. They help with the screen
// rather than move it on, so Enter never presses them.
inline constexpr std::string_view kUndoButton = "Undo";
inline constexpr std::string_view kHintButton = "Hint";
inline constexpr std::string_view kSoundButton = "Sound";
inline constexpr std::string_view kMenuButton = "Menu Button";

bool isSideButton(const engine::Node& node);

// The first active, enabled button inside an active panel (the win panel's NEXT), else the
// first active, enabled button anywhere that is not a side button (the menu's PLAY, the
// tutorial's SKIP); nullptr when there is none, as in a level being played. "First" is scene
// order, which is how the scenes list a panel's buttons, main one first.
const engine::UiButton* findMainButton(const engine::Engine& engine, engine::SceneExtras& extras);

// The active, enabled button of the node called `name`; nullptr when there is none or when
// an active panel lies over it (what the player sees there is the panel).
const engine::UiButton* findNamedButton(const engine::Engine& engine, engine::SceneExtras& extras,
                                        std::string_view name);

// An active panel that the button does not sit in covers the button's centre on `screen`.
bool coveredByPanel(const engine::UiButton& button, glm::vec2 screen, engine::SceneExtras& extras);

}  // namespace quarterturn::frontend
