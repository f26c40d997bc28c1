// The search over the quarter turns a level's rig allows, judged by the game's own check: it
// proves a level winnable, finds its par, and gives the game its hints. Needs no engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "rig/quarter_turns.h"

namespace quarterturn::check {
struct SolutionRow;
}

namespace quarterturn::tools {

// The grid the search counts in is the rig's own.
using quarterturn::eulerOf;
using quarterturn::inverseOf;
using quarterturn::kOrientations;
using quarterturn::Orientation;
using quarterturn::orientationOf;
using quarterturn::orientationOfEuler;
using quarterturn::quartersPerMove;
using quarterturn::rotationOf;
using quarterturn::Swipe;
using quarterturn::swipeName;
using quarterturn::turned;
using SolverMove = quarterturn::Move;

struct SolverPiece {
  std::string name;  // kFixedPieceName never turns
  std::string tag;   // kSidewaysOnlyTag refuses vertical moves
  glm::dquat start{1, 0, 0, 0};
};

struct SolverLevel {
  std::string scene;
  std::string check;
  std::vector<SolverPiece> pieces;  // Cube1..Cube4 in order
  float steps = 9;
  float byangle = 90;
  // A level judged by a check of our own lists the arrangements it accepts, whole
  // orientations of every piece; empty when `check` names one of the table's.
  std::vector<std::vector<Orientation>> accepted{};
};

struct SolverResult {
  std::vector<glm::vec3> startEuler;  // as the pieces read at the start
  bool solvedAtStart = false;
  std::optional<std::vector<SolverMove>> plan;  // a shortest winning plan; none if unwinnable
  std::size_t reachable = 0;                    // arrangements the rig can reach
};

// The rules of one level, ready to answer from any arrangement. Pieces turn independently and
// every swipe has its inverse, so the fewest swipes to an arrangement is the sum of each
// piece's own distance; the check reads each piece only through its rounded angles, so it is
// asked once per combination of readings, here, and never during a search.
class LevelSearch {
 public:
  using Arrangement = std::span<const Orientation>;

  // Throws std::invalid_argument for an unknown check, more pieces than the search handles,
  // fewer than the check reads, an accepted arrangement of other pieces, or turns that are
  // not whole quarter turns.
  explicit LevelSearch(const SolverLevel& level);

  std::size_t pieces() const { return pieces_.size(); }
  const std::vector<Orientation>& start() const { return start_; }
  std::size_t reachable() const;  // arrangements reachable from the start
  bool solved(Arrangement a) const;
  // A shortest winning plan from `a` (empty if solved); none when no accepted arrangement
  // can be reached from it.
  std::optional<std::vector<SolverMove>> plan(Arrangement a) const;
  std::optional<int> par(Arrangement a) const;
  // The largest par of any arrangement reachable from the start.
  int farthest() const;

 private:
  static constexpr std::size_t kMaxPieces = 4;
  static constexpr std::uint8_t kFar = 0xff;
  struct Piece {
    std::vector<Swipe> swipes;
    int quarters = 1;
    // From every source: distance to every orientation, and the step that reached it.
    std::array<std::array<std::uint8_t, kOrientations>, kOrientations> distance{};
    std::array<std::array<Orientation, kOrientations>, kOrientations> cameFrom{};
    std::array<std::array<Swipe, kOrientations>, kOrientations> by{};
    std::array<std::uint8_t, kOrientations> reading{};  // what the check sees of it
    std::size_t readings = 1;
    // nearest[o][r]: the closest orientation from o that reads r, and how far it is. A check
    // of our own reads the orientation itself.
    std::vector<std::array<Orientation, kOrientations>> nearest;
    std::vector<std::array<std::uint8_t, kOrientations>> nearestDistance;
  };
  using Goal = std::array<std::uint8_t, kMaxPieces>;  // one reading per piece

  std::optional<std::size_t> bestGoal(Arrangement a, int& cost) const;

  const check::SolutionRow* row_ = nullptr;  // none for a check of our own
  std::vector<Piece> pieces_;
  std::vector<Orientation> start_;
  std::vector<Goal> goals_;  // every combination of readings the check accepts
};

// A shortest plan from one arrangement to another of pieces that take every swipe, for a
// level whose only accepted arrangement is `goal`: each piece's own shortest way, in turn.
std::vector<SolverMove> planToArrangement(std::span<const Orientation> start,
                                          std::span<const Orientation> goal);

// Throws as LevelSearch does.
SolverResult solveLevel(const SolverLevel& level);

}  // namespace quarterturn::tools
