// A screenshot of the game's current frame, drawn offscreen with no display at all.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"

namespace quarterturn::sim {

// Draws what the engine shows now at its screen size and writes it to `path` as a PNG.
// Returns false with the reason in `error` when no GL context can be had or the file
// cannot be written.
bool writeShot(engine::Engine& engine, engine::SceneExtras& extras, const std::string& path,
               std::string& error);

}  // namespace quarterturn::sim
