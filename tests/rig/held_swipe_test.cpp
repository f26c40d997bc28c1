// A swipe on a piece that is still turning waits for that turn and is made when it ends.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

constexpr glm::vec2 kRight{100, 0}, kLeft{-100, 0}, kUp{0, 100};

bool onGrid(glm::vec3 a) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - std::round(a[i] / 90) * 90) > 1e-2f) return false;
  return true;
}

class HeldSwipe : public testing::LevelFixture {
 protected:
  void SetUp() override {
    load(testing::twoPieces());
    frames(1);
  }
  // A quick swipe: press in one frame, release in the next, which is the last frame run.
  void flick(std::string_view piece, glm::vec2 offset) { swipe(piece, offset, 1); }
  glm::vec3 afterTwoInTurn(glm::vec2 first, glm::vec2 second) {
    load(testing::twoPieces());
    frames(1);
    flick("Cube1", first);
    frames(12);
    flick("Cube1", second);
    frames(12);
    return euler("Cube1");
  }
};

TEST_F(HeldSwipe, ASecondSwipeDuringTheTurnIsMadeWhenItEnds) {
  const glm::vec3 oneAfterOther = afterTwoInTurn(kRight, kUp);
  ASSERT_TRUE(onGrid(oneAfterOther));
  // The second press lands this many frames after the first release.
  for (const int gap : {1, 3, 5, 8}) {
    load(testing::twoPieces());
    frames(1);
    const long events = countLog("Cube1Z");
    flick("Cube1", kRight);  // the release frame: the first step
    frames(gap - 1);
    flick("Cube1", kUp);  // held: the first turn still runs
    EXPECT_EQ(e.routines().runningRoutines(), 1u) << "gap " << gap;
    frames(9 - gap - 1);  // up to the first turn's last step
    EXPECT_EQ(countLog("Cube1Z"), events) << "gap " << gap;
    const glm::vec3 firstDone = euler("Cube1");
    EXPECT_TRUE(onGrid(firstDone)) << "gap " << gap << ": the first turn alone";
    frames(1);  // the first turn ends, and the held swipe makes its first step at once
    EXPECT_EQ(countLog("Cube1Z"), events + 1) << "gap " << gap;
    EXPECT_FALSE(onGrid(euler("Cube1"))) << "gap " << gap << ": the second turn is under way";
    frames(10);
    EXPECT_EQ(countLog("Cube1Z"), events + 2) << "gap " << gap;
    const glm::vec3 got = euler("Cube1");
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(got[a], oneAfterOther[a], 1e-3) << "gap " << gap << " axis " << a;
  }
}

TEST_F(HeldSwipe, ANewerSwipeReplacesTheHeldOne) {
  const glm::vec3 want = afterTwoInTurn(kRight, kLeft);
  load(testing::twoPieces());
  frames(1);
  const long events = countLog("Cube1Z");
  flick("Cube1", kRight);
  flick("Cube1", kUp);
  flick("Cube1", kLeft);  // replaces the held up swipe
  frames(25);
  EXPECT_EQ(countLog("Cube1Z"), events + 2);
  const glm::vec3 got = euler("Cube1");
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], want[a], 1e-3) << "axis " << a;
}

TEST_F(HeldSwipe, ASwipeOnAnotherPieceStartsAtOnce) {
  flick("Cube1", kRight);
  flick("Cube2", kRight);
  EXPECT_EQ(e.routines().runningRoutines(), 2u);
  EXPECT_NEAR(euler("Cube2").y, 351, 1e-3);
  frames(12);
  EXPECT_TRUE(onGrid(euler("Cube1")));
  EXPECT_TRUE(onGrid(euler("Cube2")));
  EXPECT_EQ(countLog("Cube1Z"), 2);
}

// The held swipe obeys the switches as they stand when its turn comes, not when it was made.
TEST_F(HeldSwipe, TheSwitchesAtTheEndOfTheTurnDecide) {
  const glm::vec3 both = afterTwoInTurn(kRight, kUp), rightOnly{0, 270, 0};
  struct Case {
    const char* what;
    void (*meanwhile)();
    bool made;
  };
  const Case cases[] = {
      {"nothing changes", [] {}, true},
      {"the rig is locked", [] { SwipeDetector::instance->isControllActive = false; }, false},
      {"recognition goes off", [] { levelManager::instance->disableControll(); }, false},
      {"recognition goes off and on again",
       [] {
         levelManager::instance->disableControll();
         levelManager::instance->enableControll();
       },
       true},
  };
  for (const Case& c : cases) {
    load(testing::twoPieces());
    frames(1);
    const long events = countLog("Cube1Z");
    flick("Cube1", kRight);
    flick("Cube1", kUp);
    c.meanwhile();
    frames(25);
    EXPECT_EQ(countLog("Cube1Z"), events + (c.made ? 2 : 1)) << c.what;
    const glm::vec3 got = euler("Cube1"), want = c.made ? both : rightOnly;
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], want[a], 1e-3) << c.what << " axis " << a;
    EXPECT_EQ(e.routines().runningRoutines(), 0u) << c.what;
    const long before = countLog("Cube1Z");
    SwipeDetector::instance->isControllActive = true;
    levelManager::instance->enableControll();
    flick("Cube1", kLeft);
    frames(12);
    EXPECT_EQ(countLog("Cube1Z"), before + 1) << c.what << ": nothing is left waiting";
  }
}

TEST_F(HeldSwipe, AWinningTurnDropsTheHeldSwipe) {
  // Level 2's check wins with both pieces at z 180; the first turn makes the match.
  load(testing::twoPieces({0, 90, 180}, {0, 180, 180}, "ConditionLevel2"));
  frames(1);
  flick("Cube1", kRight);
  flick("Cube1", kUp);
  frames(25);
  EXPECT_FALSE(SwipeDetector::instance->isControllActive);
  EXPECT_EQ(countLog("Cube1Z"), 1);
  EXPECT_NEAR(euler("Cube1").y, 0, 1e-3);
  EXPECT_NEAR(euler("Cube1").x, 0, 1e-3);
}

TEST_F(HeldSwipe, ATurnEndedEarlyLeavesNothingWaiting) {
  flick("Cube1", kRight);
  flick("Cube1", kUp);
  SwipeDetector::instance.object()->setActive(false);
  frames(3);
  SwipeDetector::instance.object()->setActive(true);
  frames(20);
  EXPECT_EQ(countLog("Cube1Z"), 0);
  flick("Cube1", kLeft);  // the piece is no longer turning: this starts at once
  EXPECT_EQ(e.routines().runningRoutines(), 1u);
  frames(12);
  EXPECT_EQ(countLog("Cube1Z"), 1);
}

}  // namespace
}  // namespace quarterturn
