// Reads the level that is loaded in an engine as the solver sees it: its bound check, its
// pieces and its rotation settings.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "tools/level_solver.h"

namespace quarterturn::tools {

// None when the scene has no rig, no check, or a check event bound to nothing.
std::optional<SolverLevel> readLiveLevel(engine::Engine& engine);

}  // namespace quarterturn::tools
