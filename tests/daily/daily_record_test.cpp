// The record of days won: once a day, in a row only day after day, never forward from a clock
// moved back, and a damaged record read as none.
#include "daily/daily_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "assist/own_prefs.h"
#include "engine/memory_services.h"

namespace quarterturn::daily {
namespace {

// Fields run stars, swipes, par, as the share text cases below show: a three-star win in 5 swipes
// on a level of par 5.
constexpr DayResult kWin{3, 5, 5};

// One call to recordWin: the date handed in, and whether the call is expected to return true, that
// is, to be taken as a new win.
struct Win {
  const char* date;
  bool counts;
};

TEST(DailyRecord, StreakRules) {
  struct Case {
    const char* what;
    std::vector<Win> wins;
    // The day is passed in as text, so no case depends on the real clock.
    const char* today;
    // Expected after all the wins: the run as seen from today, and the longest run ever. They part
    // once a day is missed: a win on the 5th seen from the 7th gives streak 0 but best 1.
    int streak, best;
  };
  const Case cases[] = {
      {"no win yet", {}, "2027-01-05", 0, 0},
      {"won today", {{"2027-01-05", true}}, "2027-01-05", 1, 1},
      {"won yesterday, today still open", {{"2027-01-05", true}}, "2027-01-06", 1, 1},
      {"a missed day", {{"2027-01-05", true}}, "2027-01-07", 0, 1},
      {"across a year's end",
       {{"2026-12-30", true}, {"2026-12-31", true}, {"2027-01-01", true}},
       "2027-01-01",
       3,
       3},
      {"across a leap day",
       {{"2028-02-28", true}, {"2028-02-29", true}, {"2028-03-01", true}},
       "2028-03-02",
       3,
       3},
      {"a day solved twice counts once",
       {{"2027-01-05", true}, {"2027-01-05", false}, {"2027-01-06", true}},
       "2027-01-06",
       2,
       2},
      {"a missed day starts again from one",
       {{"2027-01-05", true}, {"2027-01-06", true}, {"2027-01-08", true}},
       "2027-01-08",
       1,
       2},
      {"a clock moved back adds nothing",
       {{"2027-01-05", true}, {"2027-01-06", true}, {"2027-01-04", false}},
       "2027-01-06",
       2,
       2},
      {"and the run goes on once it is right again",
       {{"2027-01-05", true}, {"2027-01-03", false}, {"2027-01-06", true}},
       "2027-01-07",
       2,
       2},
      {"today before the last day won", {{"2027-01-05", true}}, "2027-01-04", 0, 1},
      {"dates that are none",
       {{"2027-02-29", false}, {"2027-1-05", false}, {"", false}, {"1969-12-31", false}},
       "2027-01-05",
       0,
       0},
      {"today that is no date", {{"2027-01-05", true}}, "tomorrow", 0, 1},
  };
  for (const Case& c : cases) {
    // A new store for each case, so a run from one row cannot lengthen the next.
    engine::MemoryPrefs prefs;
    // Order matters here: the wins go in as listed, so a row can put an earlier date after a later
    // one to play a clock moved back.
    for (const Win& w : c.wins)
      EXPECT_EQ(recordWin(prefs, w.date, kWin), w.counts) << c.what << ": " << w.date;
    EXPECT_EQ(streak(prefs, c.today), c.streak) << c.what;
    EXPECT_EQ(bestStreak(prefs), c.best) << c.what;
  }
}

TEST(DailyRecord, KeepsTheResultOfTheLastDayWonAndNothingElse) {
  engine::MemoryPrefs prefs;
  // Two keys that are not the daily record's, set first so that the end of the test can tell
  // whether any win touched them.
  prefs.setInt("indexLevel", 7);
  prefs.setInt("qt.reached", 7);
  EXPECT_TRUE(recordWin(prefs, "2027-01-05", {2, 7, 5}));
  EXPECT_EQ(resultOf(prefs, "2027-01-05"), (DayResult{2, 7, 5}));
  // The second win of the day, even a better one, leaves the first.
  EXPECT_FALSE(recordWin(prefs, "2027-01-05", {3, 5, 5}));
  EXPECT_EQ(resultOf(prefs, "2027-01-05"), (DayResult{2, 7, 5}));
  EXPECT_FALSE(resultOf(prefs, "2027-01-06"));
  // A clock moved back never writes over the later day.
  EXPECT_TRUE(recordWin(prefs, "2027-01-06", {1, 12, 6}));
  EXPECT_FALSE(recordWin(prefs, "2027-01-04", {3, 4, 4}));
  EXPECT_EQ(resultOf(prefs, "2027-01-06"), (DayResult{1, 12, 6}));
  EXPECT_FALSE(resultOf(prefs, "2027-01-04"));
  EXPECT_FALSE(resultOf(prefs, "not a day"));
  // Only our own daily keys, the progression's as they were.
  for (const std::string& key : prefs.keys())
    EXPECT_TRUE(key.starts_with("qt.daily.") || key == "indexLevel" || key == "qt.reached") << key;
  EXPECT_EQ(prefs.getInt("indexLevel"), 7);
  EXPECT_EQ(prefs.getInt("qt.reached"), 7);
}

TEST(DailyRecord, ResultsNoWinCanHaveAreRefused) {
  for (const DayResult r :
       {DayResult{0, 5, 5}, DayResult{4, 5, 5}, DayResult{3, -1, 5}, DayResult{3, 5, -1}}) {
    engine::MemoryPrefs prefs;
    EXPECT_FALSE(recordWin(prefs, "2027-01-05", r)) << r.stars << " " << r.swipes << " " << r.par;
    // A refusal has to come before the first write, or part of a record would be left behind.
    EXPECT_TRUE(prefs.keys().empty());
  }
}

// Each damaged value reads as no record, is said once at start among our keys, and the next
// win writes over it.
TEST(DailyRecord, ValuesOutOfRangeReadAsNoRecord) {
  // One stored value to damage, then what streak, bestStreak and resultOf should give with the
  // other five values intact.
  struct Case {
    const char* key;
    std::int32_t value;
    int streak, best;
    bool result;
  };
  const Case cases[] = {
      {"qt.daily.last", 20270231, 0, 4, false},  // no such day
      {"qt.daily.last", 19691231, 0, 4, false}, {"qt.daily.last", -1, 0, 4, false},
      {"qt.daily.streak", 0, 0, 4, true},       {"qt.daily.streak", -3, 0, 4, true},
      {"qt.daily.best", 0, 3, 3, true},         {"qt.daily.stars", 4, 3, 4, false},
      {"qt.daily.swipes", -1, 3, 4, false},     {"qt.daily.par", -5, 3, 4, false},
  };
  for (const Case& c : cases) {
    engine::MemoryPrefs prefs;
    // A sound record first, its day stored as the number year * 10000 + month * 100 + day, so
    // 2027-01-05 is 20270105.
    prefs.setInt(kLastDayKey, 20270105);
    prefs.setInt(kStreakKey, 3);
    prefs.setInt(kBestStreakKey, 4);
    prefs.setInt(kStarsKey, 3);
    prefs.setInt(kSwipesKey, 5);
    prefs.setInt(kParKey, 5);
    // Must come after the six writes above, since it replaces one of them.
    prefs.setInt(c.key, c.value);
    EXPECT_EQ(streak(prefs, "2027-01-05"), c.streak) << c.key << " " << c.value;
    // A damaged best falls back on the run still standing: best 0 beside streak 3 reads as 3, not
    // 0.
    EXPECT_EQ(bestStreak(prefs), c.best) << c.key << " " << c.value;
    EXPECT_EQ(resultOf(prefs, "2027-01-05").has_value(), c.result) << c.key << " " << c.value;
    const bool outOfRange = c.value != 20270231;  // a range cannot know the calendar
    EXPECT_EQ(assist::ownPrefProblems(prefs).size(), outOfRange ? 1U : 0U) << c.key;
    EXPECT_TRUE(recordWin(prefs, "2027-01-06", kWin)) << c.key << " " << c.value;
    EXPECT_EQ(resultOf(prefs, "2027-01-06"), kWin) << c.key << " " << c.value;
    // Only a floor, since the rows differ in whether the run of 3 is still readable when the new
    // win arrives.
    EXPECT_GE(streak(prefs, "2027-01-06"), 1) << c.key << " " << c.value;
  }
}

TEST(DailyRecord, ShareTextGivesTheResultAndNothingOfTheLevel) {
  struct Case {
    DayResult result;
    const char* text;
  };
  // The second row has one of each, to pin the singular "1 star, 1 swipe".
  const Case cases[] = {
      {{3, 5, 5}, "Quarter Turn 2027-01-05 \u2014 3 stars, 5 swipes, par 5"},
      {{1, 1, 4}, "Quarter Turn 2027-01-05 \u2014 1 star, 1 swipe, par 4"},
      {{2, 10, 8}, "Quarter Turn 2027-01-05 \u2014 2 stars, 10 swipes, par 8"},
  };
  for (const Case& c : cases) EXPECT_EQ(shareText("2027-01-05", c.result), c.text);
}

}  // namespace
}  // namespace quarterturn::daily
