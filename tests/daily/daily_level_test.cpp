// The day's level: a year of days proven in range and rising through each week, the plan
// checked against a search over every arrangement at once, and the calendar's edges.
#include "daily/daily_level.h"

#include <gtest/gtest.h>

#include <set>

namespace quarterturn::daily {
namespace {

using tools::Orientation;

Date next(Date d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  const int last = d.month == 2 && leap ? 29 : kDays[d.month - 1];
  if (++d.day > last) {
    d.day = 1;
    if (++d.month > 12) {
      d.month = 1;
      ++d.year;
    }
  }
  return d;
}

std::vector<Orientation> applied(const DailyLevel& level) {
  std::vector<Orientation> a;
  for (const DailyPiece& p : level.pieces) a.push_back(p.start);
  for (const auto& m : planOf(level)) a.at(m.piece) = tools::turned(a.at(m.piece), m.swipe);
  return a;
}

// The fewest swipes from the start to the goal, searched over whole arrangements, each one
// numbered with a digit of base 24 per piece.
int jointPar(const DailyLevel& level) {
  std::size_t start = 0, goal = 0, states = 1;
  for (const DailyPiece& p : level.pieces) {
    start = start * tools::kOrientations + p.start;
    goal = goal * tools::kOrientations + p.goal;
    states *= tools::kOrientations;
  }
  std::vector<int> depth(states, -1);
  std::vector<std::size_t> queue{start};
  depth[start] = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t a = queue[head];
    if (a == goal) return depth[a];
    for (std::size_t place = 1; place < states; place *= tools::kOrientations) {
      const auto o = static_cast<Orientation>(a / place % tools::kOrientations);
      for (int s = 0; s < 4; ++s) {
        const std::size_t b = a - o * place + tools::turned(o, static_cast<Swipe>(s)) * place;
        if (depth[b] >= 0) continue;
        depth[b] = depth[a] + 1;
        queue.push_back(b);
      }
    }
  }
  return -1;
}

TEST(DailyLevel, AYearOfDaysIsInRangeAndRisesThroughEachWeek) {
  Date d{2027, 1, 1};
  int lastPar = 0;
  int lastWeekday = -1;
  for (int i = 0; i < 365; ++i, d = next(d)) {
    SCOPED_TRACE(formatDate(d));
    const DailyLevel level = makeDailyLevel(d);
    const int w = weekday(d);
    EXPECT_GE(level.par(), kFewestSwipes);
    EXPECT_LE(level.par(), kMostSwipes);
    EXPECT_EQ(level.par(), parFor(w));
    if (w != 0 && lastWeekday == w - 1) {
      EXPECT_GE(level.par(), lastPar);
    }
    lastPar = level.par();
    lastWeekday = w;

    ASSERT_GE(level.pieces.size(), 2u);
    ASSERT_LE(level.pieces.size(), 4u);
    std::set<int> designs;
    std::vector<Orientation> goal;
    for (const DailyPiece& p : level.pieces) {
      EXPECT_NE(p.start, p.goal);  // every piece needs turning; no start looks like the goal
      EXPECT_GE(p.design, 0);
      EXPECT_LT(p.design, kGenericDesigns);
      designs.insert(p.design);
      goal.push_back(p.goal);
    }
    EXPECT_EQ(designs.size(), level.pieces.size());
    EXPECT_EQ(applied(level), goal);
    EXPECT_EQ(static_cast<int>(planOf(level).size()), level.par());
    // The whole search is quick but for four pieces: those of the first quarter.
    if (level.pieces.size() < 4 || i < 91) {
      EXPECT_EQ(jointPar(level), level.par());
    }
  }
}

TEST(DailyLevel, MondayIsTheEasiestAndSundayTheHardest) {
  EXPECT_EQ(parFor(0), kFewestSwipes);
  EXPECT_EQ(parFor(6), kMostSwipes);
  for (int w = 1; w < 7; ++w) {
    EXPECT_GE(parFor(w), parFor(w - 1));
    EXPECT_GE(piecesFor(w), piecesFor(w - 1));
  }
  EXPECT_EQ(weekday({2027, 1, 4}), 0);  // a Monday
  EXPECT_EQ(weekday({2027, 1, 3}), 6);
}

TEST(DailyLevel, TheSameDateMakesTheSameLevelAndNeighboursDiffer) {
  const Date day{2027, 3, 9};
  EXPECT_EQ(describe(makeDailyLevel(day)), describe(makeDailyLevel(day)));
  EXPECT_NE(describe(makeDailyLevel(day)), describe(makeDailyLevel({2027, 3, 16})));
  // Pinned, so a change of the generator or its draws shows here before it reaches players.
  EXPECT_EQ(describe(makeDailyLevel({2027, 1, 4})),
            "daily 2027-01-04: pieces Cube1 design 1(0,0,270) Cube2 design 2(0,0,270); goal "
            "Cube1(90,180,0) Cube2(0,270,180); par 4; plan Cube1:up Cube1:left Cube2:right "
            "Cube2:up");
}

TEST(DailyLevel, DatesAreReadStrictly) {
  struct Case {
    const char* text;
    std::optional<Date> date;
  };
  const Case cases[] = {
      {"2027-01-05", Date{2027, 1, 5}},  {"2028-02-29", Date{2028, 2, 29}},
      {"2000-02-29", Date{2000, 2, 29}}, {"2027-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},      {"2027-13-01", std::nullopt},
      {"2027-00-10", std::nullopt},      {"2027-04-31", std::nullopt},
      {"2027-1-05", std::nullopt},       {"2027-01-05x", std::nullopt},
      {"2027/01/05", std::nullopt},      {"", std::nullopt},
      {"1969-12-31", std::nullopt},      {"20a7-01-05", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseDate(c.text), c.date);
  }
  EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);
  EXPECT_EQ(formatDate({2027, 1, 5}), "2027-01-05");
}

// Stepping through the calendar: every day of four years (a leap day and a century's end
// among them) follows the one before it, and the steps add up both ways.
TEST(DailyLevel, DateAfterStepsThroughTheCalendar) {
  Date d{1999, 12, 30};
  for (int i = 0; i < 4 * 366; ++i, d = next(d)) {
    SCOPED_TRACE(formatDate(d));
    ASSERT_EQ(dateAfter(d, 1), next(d));
    ASSERT_EQ(dateAfter(next(d), -1), d);
  }
  struct Case {
    Date from;
    std::int64_t days;
    Date to;
  };
  const Case cases[] = {{{2027, 1, 1}, 59, {2027, 3, 1}},
                        {{2028, 1, 1}, 59, {2028, 2, 29}},
                        {{2027, 1, 1}, 0, {2027, 1, 1}},
                        {{1970, 1, 1}, -1, {1969, 12, 31}},
                        {{2027, 1, 5}, 365 * 400 + 97, {2427, 1, 5}}};
  for (const Case& c : cases) EXPECT_EQ(dateAfter(c.from, c.days), c.to) << formatDate(c.from);
}

}  // namespace
}  // namespace quarterturn::daily
