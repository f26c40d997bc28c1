// The one reader of a live level for the search: the game's own level model, taken as the
// search's rules. Undo's hints, autoplay, the solver tool and the benchmarks all read it so.
#pragma once

#include <optional>

#include "rig/level_model.h"
#include "tools/level_solver.h"

namespace quarterturn::tools {

// The model's bound check, its pieces with where they stand now as their starts, and the rig's
// turn settings. None when the scene binds no check, or while a piece turns or stands off the
// quarter-turn grid.
std::optional<SolverLevel> rulesOf(const LevelModel& model);

// The same for the live level; none without a rig.
std::optional<SolverLevel> liveRules();

}  // namespace quarterturn::tools
