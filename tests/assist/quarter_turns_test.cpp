// The search's exact quarter turns are the engine's: every turn the rig can make on every
// shipped level lands where the search says, read as the check reads it.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>

#include "assist_fixture.h"
#include "check/solution_table.h"
#include "engine/euler.h"
#include "engine/inspect.h"
#include "engine/node.h"
#include "rig/control2.h"

namespace quarterturn::testing {
namespace {

using tools::Orientation;
using tools::Swipe;

std::array<int, 3> rounded(glm::vec3 e) {
  return {check::roundedAngle(e.x), check::roundedAngle(e.y), check::roundedAngle(e.z)};
}

TEST(QuarterTurns, EveryOrientationReadsAsTheEngineReadsIt) {
  std::set<std::array<int, 3>> readings;
  for (std::size_t i = 0; i < tools::kOrientations; ++i) {
    const auto o = static_cast<Orientation>(i);
    const glm::vec3 engineReads = engine::eulerDegrees(tools::rotationOf(o));
    EXPECT_EQ(rounded(engineReads), rounded(tools::eulerOf(o))) << int(o);
    EXPECT_EQ(tools::orientationOfEuler(engineReads), o);
    EXPECT_EQ(tools::orientationOf(tools::rotationOf(o)), o);
    readings.insert(rounded(tools::eulerOf(o)));
  }
  EXPECT_EQ(readings.size(), tools::kOrientations);
}

TEST(QuarterTurns, AnglesBetweenQuarterTurnsAreNoOrientation) {
  const glm::vec3 cases[] = {{0, 9, 0}, {0, 90, 89.5f}, {45, 0, 0}, {0, 359.5f, 180}};
  for (const glm::vec3 e : cases) EXPECT_FALSE(tools::orientationOfEuler(e)) << e.y << " " << e.z;
  // Float noise of a settled turn is not a turn in progress.
  EXPECT_TRUE(tools::orientationOfEuler({0, 89.99999f, 180.00001f}));
  EXPECT_TRUE(tools::orientationOfEuler({0, 359.99999f, 0}));
}

TEST(QuarterTurns, MovesCountTheirStepsAsTheRigsLoopDoes) {
  struct Case {
    float step, angle;
    int quarters;
  };
  // 9 and 6 degree steps are the player's and the tutorial's; 0 makes no steps at all.
  const Case cases[] = {{9, 90, 1},   {6, 90, 1}, {45, 180, 2},
                        {10, 360, 0}, {0, 90, 0}, {30, 270, 3}};
  for (const Case& c : cases) EXPECT_EQ(tools::quartersPerMove(c.step, c.angle), c.quarters);
  // 13 steps of 7 degrees overshoot to 91.
  EXPECT_THROW(tools::quartersPerMove(7, 90), std::invalid_argument);
  EXPECT_THROW(tools::quartersPerMove(20, 90), std::invalid_argument);
}

class EngineTurns : public AssistGame {
 protected:
  // One move through the rig, as a swipe makes it, from `from`; where the piece comes to rest.
  std::array<int, 3> turnOnce(engine::Node& piece, Orientation from, Swipe s) {
    piece.setLocalRotation(tools::rotationOf(from));
    SwipeDetector& rig = *SwipeDetector::instance;
    rig.isControllActive = true;  // a check that matched locks the rig; unlock it again
    control2::instance->ClickedObject = e.findNode(piece.name() + " Part0")->handle();
    switch (s) {
      case Swipe::Right:
        rig.OnSwipeRight();
        break;
      case Swipe::Left:
        rig.OnSwipeLeft();
        break;
      case Swipe::Up:
        rig.OnSwipeTop();
        break;
      case Swipe::Down:
        rig.OnSwipeBottom();
        break;
    }
    until([&] { return settled(); });
    return rounded(piece.localEulerAngles());
  }
};

TEST_F(EngineTurns, OnEveryLevelEveryTurnLandsWhereTheSearchSays) {
  for (int level = 1; level <= content::kLastLevel; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(e.loadNow(level));
    e.runFrame();
    // Level 1's demonstrations would turn Cube2 under the test.
    if (engine::Node* tutorial = e.findNode("Tutorial")) tutorial->setActive(false);
    const SwipeDetector& rig = *SwipeDetector::instance;
    const int quarters = tools::quartersPerMove(rig.steps, rig.byangle);
    for (const ModelPiece& p : liveModel()->pieces) {
      engine::Node& piece = *engine::mutableNodeOf(p.object);
      const bool sideways = piece.tag() == "CenterCubes";
      const auto start = tools::orientationOfEuler(piece.localEulerAngles());
      ASSERT_TRUE(start);
      // Every orientation the piece can reach, each with every swipe it allows.
      std::set<Orientation> seen{*start};
      std::deque<Orientation> queue{*start};
      while (!queue.empty()) {
        const Orientation o = queue.front();
        queue.pop_front();
        for (const Swipe s : {Swipe::Right, Swipe::Left, Swipe::Up, Swipe::Down}) {
          if (sideways && (s == Swipe::Up || s == Swipe::Down)) continue;
          const Orientation expected = tools::turned(o, s, quarters);
          ASSERT_EQ(turnOnce(piece, o, s), rounded(tools::eulerOf(expected)))
              << piece.name() << " from " << int(o) << " " << tools::swipeName(s);
          if (seen.insert(expected).second) queue.push_back(expected);
        }
      }
      EXPECT_EQ(seen.size(), sideways ? 4u : tools::kOrientations) << piece.name();
    }
  }
}

}  // namespace
}  // namespace quarterturn::testing
