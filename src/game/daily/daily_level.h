// The day's level, made from the calendar date alone: which of the fair generic designs stand
// in it, how each must end and how each starts, with a par the solver proves. Integers only,
// drawn from a generator whose output the language fixes, so every build makes the same day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/level_solver.h"

namespace quarterturn::daily {

struct Date {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const Date&, const Date&) = default;
};

// "YYYY-MM-DD" naming a real calendar day from 1970 to 9999; none for anything else.
std::optional<Date> parseDate(std::string_view text);
std::string formatDate(const Date& d);
// Days since 1970-01-01.
std::int64_t dayNumber(const Date& d);
// The day `days` after `d` (before it, when negative).
Date dateAfter(const Date& d, std::int64_t days);
// 0 for Monday up to 6 for Sunday.
int weekday(const Date& d);

// How many generic designs the game's library holds: the generator's fair designs. The game
// counts the looks its scene holds; this is for the tools that make a day without the scene
// (the runner's print daily), and a test holds the two together.
inline constexpr int kGenericDesigns = 8;
inline constexpr int kFewestSwipes = 4;
inline constexpr int kMostSwipes = 8;

// The par a weekday's level is made with: Monday the easiest, Sunday the hardest.
int parFor(int weekday);
int piecesFor(int weekday);

struct DailyPiece {
  int design = 0;  // into the library of generic designs
  tools::Orientation goal = 0;
  tools::Orientation start = 0;
};

struct DailyLevel {
  Date date;
  std::vector<DailyPiece> pieces;  // Cube1.. in order
  // The fewest swipes from the start to the goal: each piece's own distance, summed, as the
  // pieces turn independently (planOf spells a shortest plan out, and the tests prove it).
  int swipes = 0;
  int par() const { return swipes; }
};

// A shortest plan from the day's start to its goal. Not made with the level: the game needs
// only the par, and the page would carry the search for nothing.
std::vector<tools::SolverMove> planOf(const DailyLevel& level);

// `designs` is the size of the library the pieces are drawn from (at least four).
DailyLevel makeDailyLevel(const Date& date, int designs = kGenericDesigns);

// The solver's report of a day, one line, as quarterturn-solve prints the forty.
std::string describe(const DailyLevel& level);

}  // namespace quarterturn::daily
