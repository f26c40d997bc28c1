// Hints, undo, par and stars and the level select on the shipped scenes, played through the
// pointer as a player plays them.
#include <gtest/gtest.h>

#include "assist/hint.h"
#include "assist/level_score.h"
#include "assist/level_select.h"
#include "assist/turn_log.h"
#include "assist_fixture.h"
#include "engine/node.h"
#include "flow/levelManager.h"
#include "wallet/scoreManager.h"

namespace quarterturn::testing {
namespace {

using tools::Swipe;

class Assist : public AssistGame {
 protected:
  std::vector<tools::SolverMove> planNow() {
    const auto rules = tools::liveRules();
    EXPECT_TRUE(rules);
    const tools::LevelSearch search(*rules);
    return *search.plan(search.start());
  }
  bool won() { return levelManager::instance && levelManager::instance->isWinner; }
  int diamonds() { return e.prefs().getInt("diamond"); }
};

TEST_F(Assist, UndoTakesBackEachTurnInTurnThroughTheRig) {
  open(12);
  const auto start = arrangement();
  swipe(0, Swipe::Right);
  swipe(1, Swipe::Up);
  swipe(1, Swipe::Left);
  const assist::turnLog& log = *assist::turnLog::instance;
  ASSERT_EQ(log.history().size(), 3u);
  EXPECT_EQ(log.history().back(), (tools::SolverMove{1, Swipe::Left}));
  EXPECT_EQ(log.swipes(), 3);
  const auto afterTwo = [&] {
    auto a = start;
    a[0] = tools::turned(a[0], Swipe::Right);
    a[1] = tools::turned(a[1], Swipe::Up);
    return a;
  }();
  press("Undo");
  ASSERT_TRUE(until([&] { return log.idle(); }));
  EXPECT_EQ(arrangement(), afterTwo);
  EXPECT_EQ(log.swipes(), 2);  // the swipe taken back no longer counts
  press("Undo");
  // A second press while the first taking-back turns is done once it has ended.
  press("Undo");
  frames(40);
  EXPECT_EQ(arrangement(), start);
  EXPECT_TRUE(log.history().empty());
  EXPECT_EQ(log.swipes(), 0);
  press("Undo");  // nothing left to take back
  frames(20);
  EXPECT_EQ(arrangement(), start);
  EXPECT_EQ(log.swipes(), 0);
  // The player's own swipes work again afterwards.
  swipe(0, Swipe::Left);
  EXPECT_EQ(log.history().size(), 1u);
}

TEST_F(Assist, AWrongSwipeTakenBackCostsNothing) {
  open(2);  // par 1: Cube1 right
  swipe(0, Swipe::Left);
  press("Undo");
  ASSERT_TRUE(until([&] { return assist::turnLog::instance->idle(); }));
  swipe(0, Swipe::Right);
  ASSERT_TRUE(won());
  frames(2);
  EXPECT_EQ(textOf("Win Summary"), "SWIPES 1   PAR 1");
  EXPECT_EQ(textOf("Win Star1") + textOf("Win Star2") + textOf("Win Star3"), "***");
  EXPECT_EQ(e.prefs().getInt("qt.best.2"), 1);
}

TEST_F(Assist, UndoAndHintPressedDuringATurnAreDoneWhenItEnds) {
  e.prefs().setInt("diamond", 100);
  open(3);  // par 2: Cube2 left, then up
  const auto start = arrangement();
  const auto turnWithPresses = [&](std::size_t piece, Swipe s,
                                   std::initializer_list<const char*> buttons) {
    const glm::vec2 from =
        e.scenes().mainCamera()->worldToScreenPoint(this->piece(piece)->position());
    e.pointerInput().press(from);
    frames(2);
    e.pointerInput().release(from + (s == Swipe::Right ? glm::vec2(150, 0) : glm::vec2(-150, 0)));
    frames(3);  // the turn is under way
    ASSERT_TRUE(liveModel()->turning());
    for (const char* button : buttons) press(button);
  };
  turnWithPresses(0, Swipe::Right, {"Undo"});
  frames(40);
  EXPECT_EQ(arrangement(), start) << "the undo waited for the turn, then took it back";
  EXPECT_EQ(assist::turnLog::instance->swipes(), 0);

  turnWithPresses(0, Swipe::Right, {"Hint"});
  ASSERT_TRUE(until([&] { return assist::hint::instance->shown().has_value(); }, 40));
  EXPECT_EQ(diamonds(), 100 - assist::hint::instance->price);
  // The first move of a shortest plan from where the turn left the pieces.
  const auto plan = planNow();
  ASSERT_FALSE(plan.empty());
  EXPECT_EQ(*assist::hint::instance->shown(), plan.front());
}

TEST_F(Assist, TheTutorialsDemonstrationsAreNotThePlayersTurns) {
  open(1);
  const assist::turnLog& log = *assist::turnLog::instance;
  EXPECT_TRUE(log.history().empty());
  EXPECT_EQ(log.swipes(), 0);
  EXPECT_TRUE(log.idle());
}

TEST_F(Assist, FollowingTheHintsWinsEveryLevelInParSwipes) {
  for (int level = 1; level <= content::kLastLevel; ++level) {
    SCOPED_TRACE(level);
    e.prefs().setInt("diamond", 1000);
    open(level);
    const int par = e.scenes().findComponent<assist::levelScore>()->par;
    for (int turn = 0; !won(); ++turn) {
      ASSERT_LT(turn, par) << "more swipes than par";
      const int before = diamonds();
      press("Hint");
      // One press shows it all at once: the piece and, beside it, the arrow.
      const assist::hint& h = *assist::hint::instance;
      ASSERT_TRUE(h.shown());
      EXPECT_EQ(diamonds(), before - h.price);
      const tools::SolverMove move = *h.shown();
      EXPECT_EQ(h.hinted(), piece(move.piece));
      ASSERT_TRUE(h.arrow->activeSelf());
      swipe(move.piece, move.swipe);
      EXPECT_FALSE(h.shown());
      EXPECT_FALSE(h.arrow->activeSelf());
    }
    EXPECT_EQ(assist::turnLog::instance->swipes(), par);
    EXPECT_EQ(textOf("Win Star3"), "*");
  }
}

// A press that cannot show anything new takes no diamonds and changes nothing shown.
TEST_F(Assist, APressThatShowsNothingNewCostsNothing) {
  struct Case {
    const char* what;
    int level;
    bool untilPlayable;  // or pressed while the level's opening still runs
    int hintsBefore;     // presses made and shown before the one that must cost nothing
    bool shows;          // whether a hint shows after it
  };
  for (const Case c : {Case{"a second press on the hint showing", 12, true, 1, true},
                       Case{"a third", 12, true, 2, true},
                       Case{"the tutorial holding the pieces", 1, false, 0, false}}) {
    SCOPED_TRACE(c.what);
    e.prefs().setInt("diamond", 100);
    if (c.untilPlayable) {
      open(c.level);
    } else {
      ASSERT_TRUE(e.loadNow(c.level));
      frames(30);
    }
    for (int i = 0; i < c.hintsBefore; ++i) press("Hint");
    const auto shownBefore = assist::hint::instance->shown();
    const int before = diamonds();
    EXPECT_EQ(before, 100 - (c.hintsBefore > 0 ? assist::hint::instance->price : 0));
    press("Hint");
    frames(3);
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(assist::hint::instance->shown().has_value(), c.shows);
    EXPECT_EQ(assist::hint::instance->shown(), shownBefore);
    EXPECT_EQ(textOf("Hint Message"), "");
  }
}

TEST_F(Assist, AHintThePlayerCannotPayForSaysSoAndChangesNothing) {
  e.prefs().setInt("diamond", 9);
  open(5);
  const auto start = arrangement();
  press("Hint");
  EXPECT_EQ(textOf("Hint Message"), "A HINT COSTS 10 DIAMONDS");
  EXPECT_EQ(diamonds(), 9);
  EXPECT_EQ(scoreManager::Instance->Diamond, 9);
  EXPECT_FALSE(assist::hint::instance->shown());
  EXPECT_EQ(arrangement(), start);
  frames(200);
  EXPECT_EQ(textOf("Hint Message"), "");
}

TEST_F(Assist, NoHintOrUndoWhileATurnRunsOrOnceWon) {
  e.prefs().setInt("diamond", 100);
  open(2);
  const glm::vec2 from = e.scenes().mainCamera()->worldToScreenPoint(piece(0)->position());
  e.pointerInput().press(from);
  frames(2);
  e.pointerInput().release(from + glm::vec2(150, 0));  // Level 2's winning swipe
  frames(3);
  press("Hint");
  press("Undo");
  ASSERT_TRUE(until([&] { return won(); }));
  frames(3);
  press("Hint");
  press("Undo");
  frames(30);
  EXPECT_EQ(diamonds(), 100 + 5);  // the win's reward only
  EXPECT_FALSE(assist::hint::instance->shown());
  EXPECT_EQ(assist::turnLog::instance->swipes(), 1);
}

TEST_F(Assist, TheWinPanelScoresAgainstParAndKeepsTheBest) {
  open(3);  // par 2: Cube2 left, then up
  swipe(0, Swipe::Right);
  swipe(0, Swipe::Left);
  swipe(1, Swipe::Left);
  swipe(1, Swipe::Up);
  ASSERT_TRUE(won());
  frames(2);
  EXPECT_EQ(textOf("Win Summary"), "SWIPES 4   PAR 2");
  EXPECT_EQ(textOf("Win Star1") + textOf("Win Star2") + textOf("Win Star3"), "**");
  EXPECT_EQ(e.prefs().getInt("qt.best.3"), 4);

  open(3);
  for (const auto& m : planNow()) swipe(m.piece, m.swipe);
  frames(2);
  EXPECT_EQ(textOf("Win Summary"), "SWIPES 2   PAR 2");
  EXPECT_EQ(textOf("Win Star3"), "*");
  EXPECT_EQ(e.prefs().getInt("qt.best.3"), 2);

  open(3);
  for (Swipe s : {Swipe::Right, Swipe::Left, Swipe::Right, Swipe::Left}) swipe(0, s);
  for (const auto& m : planNow()) swipe(m.piece, m.swipe);
  frames(2);
  EXPECT_EQ(textOf("Win Summary"), "SWIPES 6   PAR 2   BEST 2");
  EXPECT_EQ(textOf("Win Star1") + textOf("Win Star2") + textOf("Win Star3"), "*");
  EXPECT_EQ(e.prefs().getInt("qt.best.3"), 2);
}

// A best that is no count of swipes shows no BEST and gives no stars on the grid, and the
// next win takes its place; a best of a level never reached opens nothing.
TEST_F(Assist, ADamagedBestIsIgnoredAndReplaced) {
  e.prefs().setInt("qt.best.3", -7);
  e.prefs().setInt("qt.best.40", 5);
  ASSERT_TRUE(e.loadNow(0));
  frames(2);
  press("Levels");
  EXPECT_EQ(textOf("Level Tile 2 Locked"), "2");
  EXPECT_EQ(textOf("Level Tile 40 Stars"), "");
  open(3);
  for (const auto& m : planNow()) swipe(m.piece, m.swipe);
  frames(2);
  EXPECT_EQ(textOf("Win Summary"), "SWIPES 2   PAR 2");
  EXPECT_EQ(e.prefs().getInt("qt.best.3"), 2);
  EXPECT_EQ(e.prefs().getInt("qt.reached"), 4);
}

TEST_F(Assist, EveryLevelsParIsTheSolversFromWhereThePlayerStarts) {
  for (int level = 1; level <= content::kLastLevel; ++level) {
    SCOPED_TRACE(level);
    open(level);  // level 1 after its demonstrations
    const auto rules = tools::liveRules();
    ASSERT_TRUE(rules);
    const tools::LevelSearch search(*rules);
    EXPECT_EQ(search.par(search.start()), e.scenes().findComponent<assist::levelScore>()->par);
  }
}

TEST_F(Assist, TheLevelSelectOpensReachedLevelsWithTheirStars) {
  e.prefs().setInt("qt.best.1", 1);
  e.prefs().setInt("qt.best.2", 3);
  ASSERT_TRUE(e.loadNow(0));
  frames(2);
  const std::vector<std::string> before = e.prefs().keys();
  press("Levels");
  engine::Node* grid = e.findNode("Level Grid");  // found only while shown
  ASSERT_TRUE(grid);
  struct Tile {
    int level;
    const char *number, *locked, *stars;
  };
  // Level 1 at par, level 2 two over, level 3 reached but not won, level 4 locked.
  for (const Tile t : {Tile{1, "1", "", "***"}, Tile{2, "2", "", "**"}, Tile{3, "3", "", ""},
                       Tile{4, "", "4", ""}}) {
    const std::string tile = "Level Tile " + std::to_string(t.level);
    EXPECT_EQ(textOf(tile + " Number"), t.number);
    EXPECT_EQ(textOf(tile + " Locked"), t.locked);
    EXPECT_EQ(textOf(tile + " Stars"), t.stars);
  }
  press("Level Tile 4");
  frames(2);
  EXPECT_EQ(e.activeBuildIndex(), 0);
  press("Back");
  EXPECT_FALSE(grid->activeSelf());
  EXPECT_EQ(e.prefs().keys(), before);  // looking writes nothing

  press("Levels");
  press("Level Tile 3");
  EXPECT_EQ(e.activeBuildIndex(), 3);
}

}  // namespace
}  // namespace quarterturn::testing
