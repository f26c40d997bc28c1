// A loaded level as the fairness judge sees it: the arrangements a player can meet at its
// start, the orientations each piece can reach, and a picture of each piece alone in each.
#pragma once

#include <span>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "host/object.h"
#include "tools/fairness/piece_pictures.h"
#include "tools/level_solver.h"

namespace quarterturn::fairness {

using Pieces = std::vector<tools::Orientation>;  // one orientation per piece, rig order

// Lets the loaded scene run on its own, with no input, until nothing in it moves any more
// (at most `maxSeconds` of game time), and returns every arrangement the pieces stood still
// in on the way, the loaded one first: a tutorial that turns pieces to show how leaves the
// player facing each of them, whenever its overlay is skipped.
std::vector<Pieces> startsOf(engine::Engine& engine, const tools::SolverLevel& level,
                             double maxSeconds = 20);

// The orientations the piece can be swiped to from any of `from`, in ascending order: all 24
// for most pieces, four for one that turns only sideways, its start alone for one that never
// turns.
std::vector<tools::Orientation> reachableFrom(const tools::SolverPiece& piece, int quarters,
                                              std::span<const tools::Orientation> from);

// The piece (a rig piece) in each orientation, drawn alone as the scene's camera sees it with
// its cubes centred on its place (see centreOn), every picture cut to the same part of the
// screen: wherever the piece stands in any of them. The piece is left as it was.
std::vector<Picture> picturesOf(engine::Engine& engine, engine::SceneExtras& extras,
                                const host::Object& piece,
                                std::span<const tools::Orientation> orientations,
                                PiecePictures& pictures);

}  // namespace quarterturn::fairness
