// The menu's hide animations and hand-offs, and the tutorial's operations.
#include <gtest/gtest.h>

#include "check/Checker.h"
#include "engine/presentation.h"
#include "flow/mainNext.h"
#include "rig/SwipeDetector.h"
#include "support/flow_fixture.h"
#include "support/level_fixture.h"
#include "tutorial/tutorial.h"

namespace quarterturn {
namespace {

// Runs the menu and the tutorial inside the engine and judges them by what they leave behind:
// recorded animation triggers, the active scene, preferences, log lines and the cubes' angles. The
// menu tests launch the game at scene 0; the tutorial tests load a two-piece level and attach the
// tutorial to an overlay object of their own. Turns are spread over frames, so tests run frames
// until a turn has ended before reading its result.
class Menu : public testing::FlowFixture {
 protected:
  void SetUp() override {
    launch(0);
    // Launching leaves journal entries of its own, which would otherwise precede those of the call
    // under test.
    j.journal.clear();
  }
  mainNext& menu() { return *e().scenes().findComponent<mainNext>(); }
};

TEST_F(Menu, AnimateAndAnimate2DifferOnlyInTheNextElement) {
  menu().animate();
  const auto first = j.journal;
  j.journal.clear();
  menu().animate2();
  const std::vector<std::string> hide{"trigger shape hide", "trigger shape2 hide",
                                      "trigger logo hide",  "trigger next hide",
                                      "trigger cube1 hide", "trigger cube2 hide"};
  EXPECT_EQ(first, hide);
  auto continued = hide;
  // Entry 3 is the "next" element, the one trigger in which the two animations differ.
  continued[3] = "trigger next hideContinue";
  EXPECT_EQ(j.journal, continued);
}

TEST_F(Menu, NextAndContinueHandOffToTheLevelFlow) {
  prefs().setInt("firstLunch", 1);
  menu().Next();
  frames(1);
  EXPECT_EQ(e().activeBuildIndex(), 1);
  EXPECT_EQ(prefs().getInt("currentLevel"), 1);
  launch(0);
  // Cleared so that front() is the first line logged after the relaunch.
  e().logSink().clear();
  menu().Continue();
  EXPECT_EQ(e().logSink().lines().front(), "File Not Found");
}

class Tutorial : public testing::LevelFixture {
 protected:
  void SetUp() override {
    load(testing::twoPieces({}, {}, "ConditionLevel3"));
    frames(1);
    engine::Node& overlay = e.createObject("Tutorial");
    tut = &overlay.add<tutorial>();
    animator = &overlay.add<engine::TriggerAnimator>();
    // The object to hide is the one the tutorial itself sits on, which the last test relies on.
    tut->tutorialObj = overlay.handle();
  }
  tutorial* tut = nullptr;
  engine::TriggerAnimator* animator = nullptr;
};

TEST_F(Tutorial, DemonstrationsTurnCube2WithoutGuardsInFifteenSteps) {
  // Player control is switched off in both ways, by flag and by component, yet the demonstration
  // must still turn the cube.
  SwipeDetector::instance->isControllActive = false;
  SwipeDetector::instance->setEnabled(false);
  tut->swipeUp();
  int steps = 1;  // the first runs inside the call
  // The level check logs "Cube1Z" when the turn ends, which ends the loop. Only frames that change
  // the angle are counted: 15 steps for 90 degrees, 6 each on average.
  for (glm::vec3 last = euler("Cube2"); countLog("Cube1Z") == 0; last = euler("Cube2")) {
    frames(1);
    if (euler("Cube2") != last) ++steps;
    ASSERT_LT(steps, 30);
  }
  EXPECT_EQ(steps, 15);
  EXPECT_NEAR(euler("Cube2").x, 90, 1e-3);
  EXPECT_NEAR(euler("Cube1").x, 0, 1e-6);
}

TEST_F(Tutorial, LeftThenRightRestoresOrientationButNotPosition) {
  // Moves the pivot one unit away from the cube, so that turning about it also shifts the cube's
  // position.
  node("Cube2Right").setLocalPosition(node("Cube2").localPosition() + glm::dvec3(0, 0, 1));
  const glm::vec3 start = node("Cube2").position();
  tut->swipeLeft();  // about the Right pivot, not Left
  // Twenty frames leave room for the whole 15-step turn.
  frames(20);
  tut->swipeRight();
  frames(20);
  const glm::vec3 a = euler("Cube2");
  // Angles just under a full circle count as zero: 359.9999 becomes 360.4999, wraps to 0.4999 and
  // ends at -0.0001.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::fmod(a[k] + 0.5f, 360.0f) - 0.5f, 0, 1e-3);
  EXPECT_GT(glm::distance(node("Cube2").position(), start), 0.5f);
}

TEST_F(Tutorial, ClickMatchRunsTheFirstLevelsCheckOnAnyLevel) {
  // ConditionLevel1 accepts (90, 270); the level's own check, ConditionLevel3, is not run.
  node("Cube1").setLocalEulerAngles({0, 90, 180});
  node("Cube2").setLocalEulerAngles({0, 270, 180});
  e.logSink().clear();
  tut->clickMatch();
  EXPECT_TRUE(levelManager::instance->isWinner);
  EXPECT_EQ(log(), (std::vector<std::string>{"Cube1Z 180         Cube2Z 180",
                                             "Cube1Y 90         Cube2Y 270"}));
}

TEST_F(Tutorial, LocksStepsAndHiding) {
  tut->lockControll();
  EXPECT_FALSE(SwipeDetector::instance->isControllActive);
  tut->unlockControll();
  EXPECT_TRUE(SwipeDetector::instance->isControllActive);
  tut->gotoStep2();
  tut->gotoStep3();
  EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"Step2", "Step3"}));
  tut->swipeRight();
  tut->disableTuto();  // hiding its own object ends the demonstration it was running
  // Twice the length of a turn, so a demonstration still running would have finished and logged
  // its check by now.
  frames(30);
  EXPECT_EQ(countLog("Cube1Z"), 0);
  EXPECT_FALSE(tut->object()->activeSelf());
}

}  // namespace
}  // namespace quarterturn
