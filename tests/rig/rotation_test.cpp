// The stepped rotation, frame by frame: steps, the pivot move, the event, and early ends.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "rig/SwipeDetector.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

class Rotation : public testing::LevelFixture {
 protected:
  void SetUp() override {
    load(testing::twoPieces());
    frames(1);
  }
  // Presses on Cube1 and releases a right swipe; the release frame is not run.
  void pressAndRelease(std::string_view piece = "Cube1", glm::vec2 offset = {100, 0}) {
    const glm::vec2 from = at(piece);
    e.pointerInput().press(from);
    frames(2);
    e.pointerInput().release(from + offset);
  }
  float yOf(std::string_view piece) { return euler(piece).y; }
};

TEST_F(Rotation, TenStepsFromTheReleaseFrameThenPivotAndEvent) {
  engine::Node& pivot = node("Cube1Right");
  pivot.setLocalPosition(pivot.localPosition() + glm::dvec3(1, 0, 0));  // orbit a point
  const glm::vec3 pieceStart = node("Cube1").position();
  pressAndRelease();
  for (int step = 1; step <= 10; ++step) {
    frames(1);
    EXPECT_NEAR(yOf("Cube1"), 360.0f - 9.0f * static_cast<float>(step), 1e-3) << "step " << step;
    EXPECT_EQ(countLog("Cube1Z"), 0) << "no event before the turn ends";
  }
  EXPECT_NE(pivot.position(), node("Cube1").position());
  frames(1);
  EXPECT_NEAR(yOf("Cube1"), 270, 1e-3);
  EXPECT_EQ(countLog("Cube1Z"), 1);
  EXPECT_LT(glm::distance(pivot.position(), node("Cube1").position()), 1e-5f);
  EXPECT_GT(glm::distance(pieceStart, node("Cube1").position()), 1.0f) << "it orbited";
  frames(5);
  EXPECT_EQ(countLog("Cube1Z"), 1) << "one event per turn";
}

TEST_F(Rotation, StepThatDoesNotDivideOvershoots) {
  SwipeDetector::instance->steps = 7;
  pressAndRelease();
  int changes = 0;
  float last = yOf("Cube1");
  for (int f = 0; f < 20; ++f) {
    frames(1);
    if (yOf("Cube1") != last) ++changes;
    last = yOf("Cube1");
  }
  EXPECT_EQ(changes, 13);
  EXPECT_NEAR(yOf("Cube1"), 269, 1e-3);  // 13 x 7 = 91 degrees
}

TEST_F(Rotation, ZeroAngleMovesPivotAndFiresAtOnce) {
  SwipeDetector::instance->byangle = 0;
  node("Cube1Right").setLocalPosition({9, 9, 9});
  pressAndRelease();
  frames(1);
  EXPECT_EQ(countLog("Cube1Z"), 1);
  EXPECT_EQ(node("Cube1Right").position(), node("Cube1").position());
  EXPECT_NEAR(yOf("Cube1"), 0, 1e-6);
}

TEST_F(Rotation, TwoRoutinesOnOnePieceInterleaveAndEachFiresItsEvent) {
  // The routine itself does not wait for another: started twice on one piece (not through
  // swipes, which wait), both step in the same frames.
  SwipeDetector& rig = *SwipeDetector::instance;
  const host::Object piece = node("Cube1").handle(), right = node("Cube1Right").handle(),
                     up = node("Cube1Up").handle();
  e.routines().start(rig, SwipeDetector::Rotate(piece, 90, 0.001f, 9, right, {0, -1, 0}));
  frames(3);
  e.routines().start(rig, SwipeDetector::Rotate(piece, 90, 0.001f, 9, up, {1, 0, 0}));
  frames(1);
  EXPECT_EQ(e.routines().runningRoutines(), 2u);
  frames(20);
  EXPECT_EQ(countLog("Cube1Z"), 2);
  EXPECT_EQ(e.routines().runningRoutines(), 0u);
  // Interleaved small turns about different axes do not compose into two clean quarter turns.
  const glm::vec3 a = euler("Cube1");
  const bool clean = std::abs(a.x - std::round(a.x / 90) * 90) < 1e-2f &&
                     std::abs(a.y - std::round(a.y / 90) * 90) < 1e-2f;
  EXPECT_FALSE(clean);
}

TEST_F(Rotation, ChildrenFollowThePiece) {
  const glm::vec3 before = node("Cube1 Part1").position() - node("Cube1").position();
  pressAndRelease();
  frames(12);
  const glm::vec3 after = node("Cube1 Part1").position() - node("Cube1").position();
  // A quarter turn about world down carries +x into the screen (+z) and -z (the front) right.
  EXPECT_NEAR(after.x, -before.z, 1e-5);
  EXPECT_NEAR(after.z, before.x, 1e-5);
}

TEST_F(Rotation, EndsWithoutEventWhenTheOwnerGoes) {
  pressAndRelease();
  frames(3);
  SwipeDetector::instance.object()->setActive(false);
  frames(12);
  EXPECT_EQ(countLog("Cube1Z"), 0);
  const float y = yOf("Cube1");
  EXPECT_GT(y, 270.5f);

  // Leaving the scene mid-turn ends the turn too.
  load(testing::twoPieces());
  frames(1);
  pressAndRelease();
  frames(3);
  load(testing::twoPieces());
  frames(12);
  EXPECT_EQ(countLog("Cube1Z"), 0);
}

TEST_F(Rotation, DeadPieceOrPivotEndsTheTurnQuietly) {
  for (const char* gone : {"Cube1", "Cube1Right"}) {
    load(testing::twoPieces());
    frames(1);
    pressAndRelease();
    frames(2);
    e.destroy(node(gone));
    const auto before = log().size();
    frames(12);
    EXPECT_EQ(log().size(), before) << gone;
    EXPECT_EQ(e.routines().runningRoutines(), 0u) << gone;
  }
}

}  // namespace
}  // namespace quarterturn
