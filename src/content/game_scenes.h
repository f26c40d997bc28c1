// The game's scene list: the menu at build index 0, the levels at 1 to 40.
#pragma once

#include "engine/engine.h"

namespace quarterturn::content {

inline constexpr int kLastLevel = 40;

// Registers every scene of the game with the engine.
void addGameScenes(engine::Engine& engine);

}  // namespace quarterturn::content
