// The solver's par, plans and limits on small levels whose answers are known.
#include "tools/level_solver.h"

#include <gtest/gtest.h>

#include "engine/euler.h"

namespace quarterturn::tools {
namespace {

SolverPiece piece(glm::dvec3 euler, std::string tag = "Untagged", std::string name = "") {
  return {std::move(name), std::move(tag), engine::rotationFromEulerDegrees(euler)};
}

TEST(LevelSolver, FindsAShortestPlanThatTheCheckAccepts) {
  const SolverResult r =
      solveLevel({"demo", "ConditionLevel1", {piece({90, 0, 0}), piece({0, 90, 180})}});
  ASSERT_TRUE(r.plan);
  EXPECT_FALSE(r.solvedAtStart);
  EXPECT_EQ(r.plan->size(), 2u);
  EXPECT_EQ(r.reachable, 24u * 24u);
  EXPECT_NEAR(r.startEuler[1].y, 90, 1e-3);
}

TEST(LevelSolver, RespectsWhatTheRigAllows) {
  // Cube1 needs a quarter turn about x, which a CenterCubes piece cannot make.
  const SolverLevel centre{
      "centre", "ConditionLevel1", {piece({90, 0, 0}, "CenterCubes"), piece({0, 0, 180})}};
  const SolverResult r = solveLevel(centre);
  EXPECT_FALSE(r.plan);
  EXPECT_EQ(r.reachable, 4u * 24u);

  SolverLevel plane = centre;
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

}  // namespace
}  // namespace quarterturn::tools
