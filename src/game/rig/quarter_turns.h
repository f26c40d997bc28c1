// The quarter-turn grid: the 24 ways a piece can stand after whole quarter turns, and where
// each swipe takes it. The game's own level model and the level search both count in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "rig/moves.h"

namespace quarterturn {

const char* swipeName(Swipe s);
Swipe inverseOf(Swipe s);

// One of the 24 ways a piece can stand after whole quarter turns.
using Orientation = std::uint8_t;
inline constexpr std::size_t kOrientations = 24;

// The orientation nearest to a rotation.
Orientation orientationOf(const glm::dquat& rotation);
// Whether a rotation is one of the orientations, to within rounding.
bool onQuarterTurns(const glm::dquat& rotation);
// The orientation of Euler angles as a piece reports them (degrees, R = Ry·Rx·Rz); none when
// an angle is not within a hair of a quarter turn, as in the middle of a turn.
std::optional<Orientation> orientationOfEuler(glm::vec3 degrees);
// The angles the engine reads for an orientation, each 0, 90, 180 or 270.
glm::vec3 eulerOf(Orientation o);
glm::dquat rotationOf(Orientation o);
// Where one swipe takes an orientation, for a rig whose every swipe is `quarters` turns.
Orientation turned(Orientation o, Swipe s, int quarters = 1);
// The quarter turns one move of the rig makes, counted as its stepped rotation counts its
// steps; throws std::invalid_argument when a move is not a whole number of quarter turns.
int quartersPerMove(float step, float angle);
// The same, or none where it would throw.
std::optional<int> quartersOf(float step, float angle);

// One swipe of one piece: the piece by its place in the rig's list (Cube1 first).
struct Move {
  std::size_t piece;
  Swipe swipe;
  friend bool operator==(const Move&, const Move&) = default;
};

}  // namespace quarterturn
