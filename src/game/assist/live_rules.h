// The loaded level as the search sees it, read through the game's own components only.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "host/object.h"
#include "tools/level_solver.h"

namespace quarterturn::assist {

// The rig's pieces that exist, Cube1 to Cube4 in order; empty without a rig.
std::vector<host::Object> livePieces();
// The same into room the caller holds, for what looks every frame; returns how many.
using PieceSlots = std::array<host::Object, 4>;
std::size_t livePiecesInto(PieceSlots& out);

// The level's rules: its bound check, its pieces and the rig's turn settings, with the pieces'
// orientations now as their starts. None without a rig, a check, or with a piece between
// quarter turns.
std::optional<tools::SolverLevel> liveRules();

// The pieces' orientations now; none while any of them is between quarter turns.
std::optional<std::vector<tools::Orientation>> liveArrangement(
    const std::vector<host::Object>& pieces);

}  // namespace quarterturn::assist
