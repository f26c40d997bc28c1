// MENU's panel on the shipped levels, by presses as a player makes them: the level holds
// still while it shows, and each way out writes nothing of its own.
#include <gtest/gtest.h>

#include <map>

#include "assist/level_menu.h"
#include "assist/turn_log.h"
#include "assist_fixture.h"
#include "flow/levelManager.h"

namespace quarterturn::testing {
namespace {

using tools::Swipe;

class LevelMenu : public AssistGame {
 protected:
  std::map<std::string, std::int32_t> prefs() {
    std::map<std::string, std::int32_t> all;
    for (const auto& key : e.prefs().keys()) all[key] = e.prefs().getInt(key);
    return all;
  }
  bool shows(std::string_view name) { return e.findNode(name) != nullptr; }
  // A swipe on the piece, with no wait for its turn.
  void flick(std::size_t pieceIndex) {
    const glm::vec2 at = e.scenes().mainCamera()->worldToScreenPoint(piece(pieceIndex)->position());
    e.pointerInput().press(at);
    frames(2);
    e.pointerInput().release(at + glm::vec2(150, 0));
    frames(2);
  }
};

TEST_F(LevelMenu, HoldsTheLevelUntilResumeAndLosesNothing) {
  open(12);
  const auto start = arrangement();
  const auto before = prefs();
  press("Menu Button");
  ASSERT_TRUE(shows("Level Menu"));
  EXPECT_FALSE(shows("Menu Button"));  // put away while its panel shows
  // Swipe recognition is off and the clock stands still; the controls under the panel are
  // out of reach.
  EXPECT_FALSE(unlocked());
  EXPECT_EQ(e.gameClock().timeScale(), 0.0f);
  press("Undo");
  press("Hint");
  frames(60);
  EXPECT_EQ(arrangement(), start);
  EXPECT_EQ(assist::turnLog::instance->swipes(), 0);
  press("Level Menu Resume");
  EXPECT_FALSE(shows("Level Menu"));
  EXPECT_TRUE(shows("Menu Button"));
  EXPECT_EQ(e.gameClock().timeScale(), 1.0f);
  EXPECT_EQ(prefs(), before);
  // The level plays on as before.
  EXPECT_TRUE(unlocked());
  swipe(0, Swipe::Right);
  EXPECT_NE(arrangement(), start);
}

TEST_F(LevelMenu, ATurnUnderWayWaitsForResume) {
  open(12);
  const auto start = arrangement();
  flick(0);
  press("Menu Button");
  frames(120);
  EXPECT_GT(e.routines().runningRoutines(), 0u);  // the turn stands still, part-way
  press("Level Menu Resume");
  ASSERT_TRUE(until([&] { return settled(); }));
  frames(2);
  auto turned = start;
  turned[0] = tools::turned(turned[0], Swipe::Right);
  EXPECT_EQ(arrangement(), turned);  // on the quarter-turn grid
}

TEST_F(LevelMenu, EachWayOutLoadsItsSceneAndWritesNothing) {
  struct Case {
    const char* button;
    int scene;
    bool grid;
  };
  for (const Case c : {Case{"Level Menu Restart", 12, false}, Case{"Level Menu Menu", 0, false},
                       Case{"Level Menu Levels", 0, true}}) {
    SCOPED_TRACE(c.button);
    open(12);
    swipe(1, Swipe::Up);
    const auto before = prefs();
    press("Menu Button");
    press(c.button);
    if (shows("Level Menu Ask")) press("Level Menu Leave");
    frames(3);
    EXPECT_EQ(e.activeBuildIndex(), c.scene);
    EXPECT_EQ(shows("Level Grid"), c.grid);
    EXPECT_EQ(e.gameClock().timeScale(), 1.0f);
    EXPECT_EQ(prefs(), before);
  }
}

// Leaving drops the swipes that stand on the level, so LEVELS and MENU ask first while any
// do; with none (none made, or all taken back) they leave at once. STAY gives the panel back
// with the level as it was.
TEST_F(LevelMenu, AsksBeforeLeavingSwipesBehind) {
  struct Case {
    const char* button;
    int swipes, undos;
    bool asks;
  };
  for (const Case c : {Case{"Level Menu Menu", 0, 0, false}, Case{"Level Menu Levels", 0, 0, false},
                       Case{"Level Menu Menu", 1, 0, true}, Case{"Level Menu Levels", 2, 0, true},
                       Case{"Level Menu Menu", 1, 1, false}}) {
    SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(c.swipes) + " swipes, " +
                 std::to_string(c.undos) + " undone");
    open(12);
    for (int i = 0; i < c.swipes; ++i) swipe(0, Swipe::Right);
    for (int i = 0; i < c.undos; ++i) {
      press("Undo");
      ASSERT_TRUE(until([&] { return settled(); }));
    }
    const auto arranged = arrangement();
    press("Menu Button");
    press(c.button);
    frames(3);
    if (!c.asks) {
      EXPECT_EQ(e.activeBuildIndex(), 0);
      continue;
    }
    ASSERT_EQ(e.activeBuildIndex(), 12);
    EXPECT_TRUE(shows("Level Menu Ask"));
    EXPECT_FALSE(shows("Level Menu Resume"));  // the panel's buttons wait behind the question
    EXPECT_EQ(e.gameClock().timeScale(), 0.0f);
    press("Level Menu Stay");
    EXPECT_FALSE(shows("Level Menu Ask"));
    EXPECT_TRUE(shows("Level Menu Resume"));
    press("Level Menu Resume");
    frames(3);
    EXPECT_EQ(arrangement(), arranged);
    EXPECT_EQ(assist::turnLog::instance->swipes(), c.swipes);
    // Asked again, LEAVE goes.
    press("Menu Button");
    press(c.button);
    press("Level Menu Leave");
    frames(3);
    EXPECT_EQ(e.activeBuildIndex(), 0);
    EXPECT_EQ(shows("Level Grid"), std::string_view(c.button) == "Level Menu Levels");
    EXPECT_EQ(e.gameClock().timeScale(), 1.0f);
  }
}

TEST_F(LevelMenu, DoesNotOpenOverTheWinPanel) {
  open(2);
  swipe(0, Swipe::Right);  // level 2's one winning swipe
  ASSERT_TRUE(until([&] { return shows("Win Panel"); }));
  press("Menu Button");
  EXPECT_FALSE(shows("Level Menu"));
}

}  // namespace
}  // namespace quarterturn::testing
