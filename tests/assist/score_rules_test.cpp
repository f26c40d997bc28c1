// Stars against par, best results that only get better, and which levels may be opened.
#include "assist/score_rules.h"

#include <gtest/gtest.h>

#include "assist/own_prefs.h"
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

TEST(ScoreRules, ReachedIsTheFarthestAWinOpenedOrWhereTheSaveContinues) {
  engine::MemoryPrefs prefs;
  EXPECT_EQ(reachedLevel(prefs, std::nullopt), 1);
  EXPECT_EQ(reachedLevel(prefs, 12), 12);
  recordReached(prefs, 3);
  EXPECT_EQ(reachedLevel(prefs, std::nullopt), 4);
  // Replaying an early level saves it as the level to continue from; what was reached stays.
  recordReached(prefs, 20);
  recordReached(prefs, 3);
  EXPECT_EQ(reachedLevel(prefs, 4), 21);
  recordReached(prefs, 40);
  EXPECT_EQ(prefs.getInt("qt.reached"), kLastLevel);
  EXPECT_EQ(reachedLevel(prefs, 41), kLastLevel);
  engine::MemoryPrefs endless;
  endless.setInt("isEnd", 1);
  EXPECT_EQ(reachedLevel(endless, std::nullopt), kLastLevel);
}

// A best win is a score, not a key to the levels: only the progression opens them.
TEST(ScoreRules, ABestOfALevelNotReachedOpensNothing) {
  engine::MemoryPrefs prefs;
  prefs.setInt("qt.best.40", 5);
  EXPECT_EQ(reachedLevel(prefs, 3), 3);
  // Kept by a build before "qt.reached": the wins in a row from the first level count, and
  // the first win after it starts from there.
  engine::MemoryPrefs earlier;
  for (int level : {1, 2, 3, 4, 7}) earlier.setInt(bestKey(level), 6);
  EXPECT_EQ(reachedLevel(earlier, 2), 5);
  recordReached(earlier, 2);
  EXPECT_EQ(earlier.getInt("qt.reached"), 5);
}

TEST(ScoreRules, OurValuesOutsideTheirRangeAreNoValuesAndSaidOnce) {
  engine::MemoryPrefs prefs;
  prefs.setInt("qt.best.7", -7);
  prefs.setInt("qt.best.8", 4);
  prefs.setInt("qt.reached", 41);
  prefs.setInt("qt.mute", 2);
  prefs.setInt("qt.other", -1);  // no key of ours: left alone
  prefs.setInt("isEnd", 7);       // the game's: every value means something to it
  EXPECT_FALSE(bestOf(prefs, 7));
  EXPECT_EQ(bestOf(prefs, 8), 4);
  EXPECT_FALSE(ownPref(prefs, "qt.mute"));
  EXPECT_EQ(reachedLevel(prefs, std::nullopt), 1);
  EXPECT_EQ(ownPrefProblems(prefs),
            (std::vector<std::string>{
                "PREFS: 'qt.best.7' holds -7, outside 0 to 2147483647; it is ignored",
                "PREFS: 'qt.mute' holds 2, outside 0 to 1; it is ignored",
                "PREFS: 'qt.reached' holds 41, outside 1 to 40; it is ignored"}));
  // The next real value takes the damaged one's place.
  EXPECT_TRUE(recordWin(prefs, 7, 9));
  EXPECT_EQ(bestOf(prefs, 7), 9);
  recordReached(prefs, 2);
  EXPECT_EQ(prefs.getInt("qt.reached"), 3);
  prefs.setInt("qt.mute", 1);
  EXPECT_TRUE(ownPrefProblems(prefs).empty());
}

}  // namespace
}  // namespace quarterturn::assist
