// The four moves, in one table: the swipe handler turns pieces by it and the level search
// counts quarter turns by it, so a plan found by the search is what the swipes then do.
#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>

#include "host/directions.h"
#include "rig/cube.h"

namespace quarterturn {

enum class Swipe { Right, Left, Up, Down };

struct MoveRule {
  const char* name;
  // A turn is by a positive angle about this world axis, so the axis carries the sense.
  glm::vec3 axis;
  host::Object cube::*pivot;
  bool vertical;  // refused by a piece tagged kSidewaysOnlyTag
};

inline constexpr std::array<MoveRule, 4> kMoves{{
    {"right", host::kWorldDown, &cube::Right, false},
    {"left", host::kWorldUp, &cube::Left, false},
    {"up", host::kWorldRight, &cube::Up, true},
    // The bottom move turns about the same pivot as the top move; no move uses Down.
    {"down", host::kWorldLeft, &cube::Up, true},
}};

inline constexpr const MoveRule& moveRule(Swipe s) {
  return kMoves[static_cast<std::size_t>(s)];
}

inline constexpr const char* kFixedPieceName = "Plane";  // a piece of this name never turns
inline constexpr const char* kSidewaysOnlyTag = "CenterCubes";

}  // namespace quarterturn
