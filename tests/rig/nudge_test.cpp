// A gesture on a piece that is too slow or too slanted to be a swipe nudges the piece's drawing
// toward its main direction and back, and changes nothing else: no turn, no count, no save.
#include <gtest/gtest.h>

#include <array>
#include <glm/geometric.hpp>

#include "rig/SwipeDetector.h"
#include "rig/level_model.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

constexpr glm::vec2 kNone{0, 0}, kRight{1, 0}, kLeft{-1, 0}, kDown{0, -1};
// Frames of 1/60 s until a nudge begun in the last frame run is over.
constexpr int kNudgeFrames = static_cast<int>(SwipeDetector::kNudgeSeconds * 60) + 2;

class Nudge : public testing::LevelFixture {
 protected:
  void SetUp() override { fresh(); }
  void fresh() {
    load(testing::twoPieces());
    frames(1);
  }
  // The piece's drawing against where it is, on the screen (y up).
  glm::vec2 drawnBy(std::string_view piece) {
    const engine::Node& n = node(piece);
    const host::Camera* camera = e.scenes().mainCamera();
    return camera->worldToScreenPoint(n.position() + n.drawnOffset()) -
           camera->worldToScreenPoint(n.position());
  }
  int swipesCounted() { return liveModel() ? liveModel()->swipes() : -1; }
};

TEST_F(Nudge, AGestureThatIsNoSwipeNudgesThePieceAndChangesNothing) {
  struct Case {
    const char* what;
    glm::vec2 offset;
    int heldFrames;
    glm::vec2 nudged;  // the screen direction, or none
  };
  const std::array<Case, 6> cases{{
      {"too slanted, up and right", {100, 80}, 2, kRight},
      {"too slanted, down and a little left", {-60, -90}, 2, kDown},
      {"too slow, to the left", {-40, 0}, 60, kLeft},
      {"a tap", {0, 0}, 1, kNone},
      {"a tap that slipped", {4, -3}, 2, kNone},
      {"slow and too short", {5, 0}, 60, kNone},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    const glm::vec3 before = euler("Cube1");
    const long readings = countLog("Cube1Z");
    swipe("Cube1", c.offset, c.heldFrames);
    frames(4);
    const glm::vec2 by = drawnBy("Cube1");
    if (c.nudged == kNone) {
      EXPECT_EQ(node("Cube1").drawnOffset(), glm::vec3(0));
    } else {
      EXPECT_GT(glm::length(by), 3.0f) << "a nudge a player can see";
      EXPECT_GT(glm::dot(glm::normalize(by), c.nudged), 0.95f) << by.x << ", " << by.y;
    }
    EXPECT_EQ(node("Cube2").drawnOffset(), glm::vec3(0)) << "only the piece gestured on";
    frames(kNudgeFrames);
    EXPECT_EQ(node("Cube1").drawnOffset(), glm::vec3(0)) << "the nudge is over";
    EXPECT_EQ(euler("Cube1"), before) << "exactly where it was";
    EXPECT_EQ(countLog("Cube1Z"), readings) << "no turn reached the check";
    EXPECT_EQ(swipesCounted(), 0);
    EXPECT_EQ(e.routines().runningRoutines(), 0u);
  }
}

TEST_F(Nudge, ASwipeDuringANudgeTurnsThePieceAsASwipeAloneDoes) {
  swipe("Cube1", {100, 0}, 2);
  frames(14);
  const glm::vec3 alone = euler("Cube1");
  ASSERT_NE(alone, glm::vec3(0)) << "the plain swipe turned the piece";

  for (const int into : {0, 3, 8}) {
    SCOPED_TRACE(into);
    fresh();
    swipe("Cube1", {-80, 70}, 2);  // too slanted: a nudge to the left
    frames(into);
    swipe("Cube1", {100, 0}, 2);
    frames(14);
    EXPECT_EQ(euler("Cube1"), alone);
    EXPECT_EQ(node("Cube1").drawnOffset(), glm::vec3(0));
    EXPECT_EQ(swipesCounted(), 1) << "the swipe alone counts";
  }
}

TEST_F(Nudge, NoNudgeWhileTheRigIsLockedOrAfterAPressBesideThePieces) {
  SwipeDetector::instance->isControllActive = false;
  swipe("Cube1", {100, 80}, 2);
  frames(2);
  EXPECT_EQ(node("Cube1").drawnOffset(), glm::vec3(0)) << "locked";
  SwipeDetector::instance->isControllActive = true;

  // Cube1 stays selected, but a gesture begun on empty space is not one on Cube1.
  e.pointerInput().press({10, 10});
  frames(2);
  e.pointerInput().release({110, 90});
  frames(2);
  EXPECT_EQ(node("Cube1").drawnOffset(), glm::vec3(0)) << "begun beside every piece";
}

TEST_F(Nudge, ANudgeCutShortLeavesThePieceDrawnInPlace) {
  // A newer nudge of another piece: the first piece is in place at once.
  swipe("Cube1", {100, 80}, 2);
  frames(2);
  ASSERT_NE(node("Cube1").drawnOffset(), glm::vec3(0));
  swipe("Cube2", {100, 80}, 2);
  EXPECT_EQ(node("Cube1").drawnOffset(), glm::vec3(0));
  frames(2);
  ASSERT_NE(node("Cube2").drawnOffset(), glm::vec3(0));
  // The rig switched off mid-nudge ends its routine: the piece is drawn where it is.
  node("Rig").setActive(false);
  frames(1);
  EXPECT_EQ(node("Cube2").drawnOffset(), glm::vec3(0));
  EXPECT_EQ(e.routines().runningRoutines(), 0u);
}

}  // namespace
}  // namespace quarterturn
