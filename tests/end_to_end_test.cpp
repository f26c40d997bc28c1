// A player's whole road to a verdict: taps and swipes through pointer input on a code-built
// level, the turns, the check after each, and the flags.
#include <gtest/gtest.h>

#include "flow/levelManager.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
#include "support/level_fixture.h"

namespace quarterturn {
namespace {

class EndToEnd : public testing::LevelFixture {};

TEST_F(EndToEnd, TapSwipeTurnCheckVerdict) {
  load(testing::twoPieces({90, 0, 0}, {0, 90, 180}));
  frames(1);
  swipe("Cube1", {0, 150});
  frames(12);
  EXPECT_FALSE(levelManager::instance->isWinner);
  EXPECT_EQ(log().back(), "Cube1Y 180         Cube2Y 90");

  swipe("Cube2", {150, 0});
  frames(12);
  EXPECT_TRUE(levelManager::instance->isWinner);
  EXPECT_FALSE(SwipeDetector::instance->isControllActive);
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "Cube1Z 180         Cube2Z 180", "Cube1Y 180         Cube2Y 90",
                       "Cube1Z 180         Cube2Z 180", "Cube1Y 180         Cube2Y 0", "You Win"}));
  // The win sequence paid, saved and showed the panel.
  EXPECT_EQ(e.prefs().getInt("diamond"), 5);
  EXPECT_EQ(levelManager::instance->level, 2);
  EXPECT_TRUE(e.files().exists(e.files().dataPath() + "game.dat"));
  EXPECT_TRUE(node("Win Panel").activeSelf());

  // The pieces are locked after the win: a swipe is recognised but turns nothing.
  swipe("Cube1", {150, 0});
  frames(12);
  EXPECT_EQ(log().size(), 5u);
}

}  // namespace
}  // namespace quarterturn
