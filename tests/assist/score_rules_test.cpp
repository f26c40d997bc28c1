// Stars against par, best results that only get better, and which levels may be opened.
#include "assist/score_rules.h"

#include <gtest/gtest.h>

#include "engine/memory_services.h"

namespace quarterturn::assist {
namespace {

TEST(ScoreRules, StarsFallAwayPastPar) {
  struct Case {
    int swipes, par, stars;
  };
  const Case cases[] = {{3, 3, 3}, {2, 3, 3},  {4, 3, 2}, {5, 3, 2},
                        {6, 3, 1}, {40, 8, 1}, {1, 0, 3}, {0, 1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(starsFor(c.swipes, c.par), c.stars) << c.swipes << " swipes, par " << c.par;
}

TEST(ScoreRules, KeepsTheFewestSwipesUnderItsOwnKey) {
  engine::MemoryPrefs prefs;
  EXPECT_FALSE(bestOf(prefs, 7));
  EXPECT_TRUE(recordWin(prefs, 7, 9));
  EXPECT_FALSE(recordWin(prefs, 7, 9));
  EXPECT_FALSE(recordWin(prefs, 7, 12));
  EXPECT_TRUE(recordWin(prefs, 7, 5));
  EXPECT_EQ(bestOf(prefs, 7), 5);
  EXPECT_EQ(prefs.keys(), std::vector<std::string>{"qt.best.7"});
}

TEST(ScoreRules, ReachedIsOnePastTheHighestWinOrWhereTheSaveContinues) {
  engine::MemoryPrefs prefs;
  EXPECT_EQ(reachedLevel(prefs, std::nullopt), 1);
  EXPECT_EQ(reachedLevel(prefs, 12), 12);
  recordWin(prefs, 3, 4);
  EXPECT_EQ(reachedLevel(prefs, std::nullopt), 4);
  // Replaying an early level saves it as the level to continue from; what was reached stays.
  recordWin(prefs, 20, 6);
  EXPECT_EQ(reachedLevel(prefs, 4), 21);
  recordWin(prefs, 40, 6);
  EXPECT_EQ(reachedLevel(prefs, 41), kLastLevel);
  engine::MemoryPrefs endless;
  endless.setInt("isEnd", 1);
  EXPECT_EQ(reachedLevel(endless, std::nullopt), kLastLevel);
}

}  // namespace
}  // namespace quarterturn::assist
