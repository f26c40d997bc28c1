// The solver's par, plans and limits on small levels whose answers are known.
#include "tools/level_solver.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <set>

#include "check/solution_table.h"
#include "engine/engine.h"
#include "engine/euler.h"

namespace quarterturn::tools {
namespace {

// Runs solveLevel on hand-picked levels, checking plan length, reachable count and refusals, then
// on random ones against a plain breadth-first search written in the last test. Each piece is
// built from Euler angles, and its tag or name can limit how it turns. The breadth-first search
// takes its turns from an engine node and its accept rule from the solution table.
SolverPiece piece(glm::dvec3 euler, std::string tag = "Untagged", std::string name = "") {
  return {std::move(name), std::move(tag), engine::rotationFromEulerDegrees(euler)};
}

TEST(LevelSolver, FindsAShortestPlanThatTheCheckAccepts) {
  const SolverResult r =
      solveLevel({"demo", "ConditionLevel1", {piece({90, 0, 0}), piece({0, 90, 180})}});
  ASSERT_TRUE(r.plan);
  EXPECT_FALSE(r.solvedAtStart);
  // One quarter turn each: {90, 0, 0} about x gives the half turn that {0, 180, 180} also names,
  // and {0, 90, 180} about y gives {0, 0, 180}.
  EXPECT_EQ(r.plan->size(), 2u);
  // Neither piece is restricted, so each has the 24 right-angle orientations of a cube: 576
  // arrangements.
  EXPECT_EQ(r.reachable, 24u * 24u);
  EXPECT_NEAR(r.startEuler[1].y, 90, 1e-3);
}

TEST(LevelSolver, RespectsWhatTheRigAllows) {
  // Cube1 needs a quarter turn about x, which a CenterCubes piece cannot make.
  const SolverLevel centre{
      "centre", "ConditionLevel1", {piece({90, 0, 0}, "CenterCubes"), piece({0, 0, 180})}};
  const SolverResult r = solveLevel(centre);
  EXPECT_FALSE(r.plan);
  // Turning about the vertical alone leaves the first piece 4 orientations, against 24 for the
  // second: 96.
  EXPECT_EQ(r.reachable, 4u * 24u);

  SolverLevel plane = centre;
  // Here the name does the limiting, not the tag: the piece keeps one orientation, so 1 * 24
  // remain.
  plane.pieces[0] = piece({90, 0, 0}, "Untagged", "Plane");
  EXPECT_EQ(solveLevel(plane).reachable, 24u);
}

TEST(LevelSolver, ReportsASolvedStartAndRefusesBadLevels) {
  const SolverResult r =
      solveLevel({"solved", "ConditionLevel1", {piece({0, 180, 180}), piece({0, 0, 180})}});
  EXPECT_TRUE(r.solvedAtStart);
  EXPECT_TRUE(r.plan && r.plan->empty());
  EXPECT_THROW(solveLevel({"x", "NoSuchCheck", {piece({}), piece({})}}), std::invalid_argument);
  EXPECT_THROW(solveLevel({"x", "ConditionLevel14", {piece({}), piece({})}}),
               std::invalid_argument);
}

// Searching the pieces one by one must agree with a search over whole arrangements, done here
// the slow way: every swipe of every piece from every arrangement reached.
TEST(LevelSolver, ParAgreesWithASearchOverWholeArrangements) {
  std::mt19937 rng(11);
  const char* checks[] = {"ConditionLevel1", "ConditionLevelPolice", "ConditionLevel17",
                          "ConditionLevelFashion"};
  for (int round = 0; round < 12; ++round) {
    auto randomPiece = [&] {
      auto quarter = [&] { return 90.0 * static_cast<double>(rng() % 4); };
      return piece({quarter(), quarter(), quarter()}, rng() % 3 == 0 ? "CenterCubes" : "Untagged");
    };
    const SolverLevel level{"random", checks[round % 4], {randomPiece(), randomPiece()}};
    const SolverResult fast = solveLevel(level);

    const check::SolutionRow& row = *check::findSolution(level.check);
    engine::Engine scratchWorld;
    engine::Node& a = scratchWorld.createObject("a");
    auto turned = [&](const glm::dquat& q, glm::vec3 axis) {
      a.setLocalRotation(q);
      a.rotateAround({0, 0, 0}, axis, 90);
      return a.localRotation();
    };
    // Rounded angles make one key for an orientation reached by different turns, where the
    // quaternions may differ by drift or sign. This overwrites the scratch node's rotation, as
    // turned does.
    auto key = [&](const glm::dquat& q) {
      a.setLocalRotation(q);
      const glm::vec3 e = a.localEulerAngles();
      return std::array<int, 3>{check::roundedAngle(e.x), check::roundedAngle(e.y),
                                check::roundedAngle(e.z)};
    };
    using Arrangement = std::array<glm::dquat, 2>;
    std::vector<Arrangement> frontier{{level.pieces[0].start, level.pieces[1].start}};
    std::set<std::array<int, 6>> seen;
    std::optional<std::size_t> par;
    for (std::size_t depth = 0; !frontier.empty() && !par; ++depth) {
      std::vector<Arrangement> next;
      for (const auto& arr : frontier) {
        const auto k0 = key(arr[0]), k1 = key(arr[1]);
        // Duplicates are dropped when taken from the frontier, not when pushed. Without this the
        // turns would circle for ever on a level with no solution.
        if (!seen.insert({k0[0], k0[1], k0[2], k1[0], k1[1], k1[2]}).second) continue;
        a.setLocalRotation(arr[0]);
        const glm::vec3 e0 = a.localEulerAngles();
        a.setLocalRotation(arr[1]);
        const glm::vec3 e1 = a.localEulerAngles();
        const glm::vec3 eulers[] = {e0, e1};
        // The rest of this layer still runs, but can only set the same depth again.
        if (check::solved(row, eulers)) par = depth;
        for (std::size_t p = 0; p < 2; ++p) {
          const bool sideways = level.pieces[p].tag == "CenterCubes";
          for (glm::vec3 axis :
               {glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)}) {
            if (sideways && axis.y == 0) continue;
            Arrangement moved = arr;
            moved[p] = turned(arr[p], axis);
            next.push_back(moved);
          }
        }
      }
      frontier = std::move(next);
    }
    ASSERT_EQ(fast.plan.has_value(), par.has_value()) << "round " << round;
    if (par) {
      // Only lengths are compared, since several shortest plans may exist.
      EXPECT_EQ(fast.plan->size(), *par) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace quarterturn::tools
