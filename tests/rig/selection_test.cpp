// Tap selection and the piece it resolves to.
#include <gtest/gtest.h>

#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

class Selection : public testing::LevelFixture {
 protected:
  void SetUp() override {
    load(testing::twoPieces());
    frames(1);
  }
  std::string selected() {
    const host::Object& o = control2::instance->ClickedObject;
    return o ? o->name() : "none";
  }
};

TEST_F(Selection, PressSelectsThePartAndAMissKeepsIt) {
  EXPECT_EQ(selected(), "none");
  tap(at("Cube2"));
  EXPECT_EQ(selected(), "Cube2 Part0");
  tap({10, 10});  // nothing there
  EXPECT_EQ(selected(), "Cube2 Part0");
  // A swipe pressed on empty space turns nothing: not the earlier piece.
  e.pointerInput().press({10, 10});
  frames(1);
  e.pointerInput().release({110, 10});
  frames(12);
  EXPECT_NEAR(euler("Cube2").y, 0, 1e-6);
  EXPECT_NEAR(euler("Cube1").y, 0, 1e-6);
  EXPECT_EQ(e.routines().runningRoutines(), 0u);
  EXPECT_EQ(countLog("ENGINE"), 0);
  // The selection still stands for a swipe begun on it.
  swipe("Cube2", {100, 0});
  frames(12);
  EXPECT_NEAR(euler("Cube2").y, 270, 1e-3);
}

TEST_F(Selection, WorksWithRecognitionOffAndAfterAWin) {
  levelManager::instance->disableControll();
  SwipeDetector::instance->isControllActive = false;
  tap(at("Cube1"));
  EXPECT_EQ(selected(), "Cube1 Part0");
}

TEST_F(Selection, MovesWithoutAUsableSelectionAreDropped) {
  // Nothing selected yet: the move is abandoned at its boundary and logged.
  e.pointerInput().press({10, 10});
  frames(1);
  e.pointerInput().release({110, 10});
  frames(12);
  EXPECT_EQ(countLog("ENGINE: per-frame step of SwipeDetector"), 1);
  EXPECT_EQ(e.routines().runningRoutines(), 0u);

  // A selected object with fewer than two ancestors selects, but never turns anything.
  engine::Node& lone = e.createObject("lone");
  lone.setLocalPosition({0, 3, 0});
  lone.setCollider({});
  const glm::vec2 where = e.scenes().mainCamera()->worldToScreenPoint({0, 3, 0});
  tap(where);
  EXPECT_EQ(selected(), "lone");
  e.pointerInput().press(where);
  frames(1);
  e.pointerInput().release(where + glm::vec2(100, 0));
  frames(12);
  EXPECT_EQ(countLog("Cube1Z"), 0);
}

TEST_F(Selection, NoMainCameraSelectsNothing) {
  const glm::vec2 where = at("Cube1");
  node("Main Camera").setTag("Untagged");
  tap(where);
  EXPECT_EQ(selected(), "none");
}

}  // namespace
}  // namespace quarterturn
