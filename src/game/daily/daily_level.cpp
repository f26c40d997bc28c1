// The level is accepted in exactly one arrangement, its goal, and each generic design draws
// differently in every orientation, so no rejected arrangement can look like the accepted
// one. Pieces turn independently, so a start at distance d from its goal for each piece gives
// a par of the sum, which the solver then proves from the arrangements themselves.
#include "daily/daily_level.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <stdexcept>

namespace quarterturn::daily {
namespace {

using tools::kOrientations;
using tools::Orientation;

// In [0, n) from the full 64-bit words of the generator, by rejection, so that no library's
// distribution decides the draw.
int draw(std::mt19937_64& gen, int n) {
  const auto range = static_cast<std::uint64_t>(n);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t x = gen();
  while (x >= limit) x = gen();
  return static_cast<int>(x % range);
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays.at(static_cast<std::size_t>(month - 1));
}

// The fewest swipes from one orientation to another, for a piece that takes all four swipes.
std::array<std::array<int, kOrientations>, kOrientations> distances() {
  std::array<std::array<int, kOrientations>, kOrientations> d{};
  for (std::size_t from = 0; from < kOrientations; ++from) {
    d[from].fill(-1);
    d[from][from] = 0;
    std::array<Orientation, kOrientations> queue{};
    std::size_t tail = 0;
    queue[tail++] = static_cast<Orientation>(from);
    for (std::size_t head = 0; head < tail; ++head)
      for (std::size_t s = 0; s < kMoves.size(); ++s) {
        const Orientation to = tools::turned(queue[head], static_cast<Swipe>(s));
        if (d[from][to] >= 0) continue;
        d[from][to] = d[from][queue[head]] + 1;
        queue[tail++] = to;
      }
  }
  return d;
}

}  // namespace

std::optional<Date> parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
    int n = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (!y || !m || !d || *y < 1970 || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m))
    return std::nullopt;
  return Date{*y, *m, *d};
}

std::string formatDate(const Date& d) {
  // By hand: the page links no printf for this, which would weigh more than the day's puzzle.
  std::string text = "0000-00-00";
  const auto put = [&](std::size_t end, int value, int width) {
    for (int i = 0; i < width; ++i, value /= 10)
      text[end - static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(3, d.year, 4);
  put(6, d.month, 2);
  put(9, d.day, 2);
  return text;
}

std::int64_t dayNumber(const Date& date) {
  // Days from the civil calendar, counted in 400-year eras that start on 1 March.
  const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = y / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t m = date.month;
  const std::int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

Date dateAfter(const Date& d, std::int64_t days) {
  // The civil date of a day number: the inverse of dayNumber, in the same eras.
  const std::int64_t z = dayNumber(d) + days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return Date{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int weekday(const Date& d) {
  return static_cast<int>((dayNumber(d) + 3) % 7);  // 1970-01-01 was a Thursday
}

int parFor(int weekday) {
  return kFewestSwipes + (weekday * (kMostSwipes - kFewestSwipes) + 3) / 6;
}

int piecesFor(int weekday) {
  return 2 + weekday / 3;
}

DailyLevel makeDailyLevel(const Date& date, int designs) {
  const int n = piecesFor(weekday(date));
  if (designs < n) throw std::invalid_argument("too few designs for a daily level");
  static const auto far = distances();
  int longest = 0;
  for (const auto& row : far)
    for (const int d : row) longest = std::max(longest, d);

  const int par = parFor(weekday(date));
  std::mt19937_64 gen(0x7172'6461'696c'7900ULL ^ static_cast<std::uint64_t>(dayNumber(date)));
  DailyLevel level{date, {}, par};

  std::vector<int> pool(static_cast<std::size_t>(designs));
  for (int i = 0; i < designs; ++i) pool[static_cast<std::size_t>(i)] = i;
  for (int i = 0; i < n; ++i) {
    const int pick = i + draw(gen, designs - i);
    std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(pick)]);
    level.pieces.push_back({pool[static_cast<std::size_t>(i)], 0, 0});
  }

  // Each piece at least one swipe from its goal, so every piece matters.
  std::vector<int> legs(static_cast<std::size_t>(n));
  for (;;) {
    int rest = par;
    for (int i = 0; i + 1 < n; ++i)
      rest -= legs[static_cast<std::size_t>(i)] = 1 + draw(gen, longest);
    legs.back() = rest;
    if (rest >= 1 && rest <= longest) break;
  }

  for (std::size_t i = 0; i < level.pieces.size(); ++i) {
    DailyPiece& p = level.pieces[i];
    p.goal = static_cast<Orientation>(draw(gen, static_cast<int>(kOrientations)));
    std::vector<Orientation> starts;
    for (std::size_t o = 0; o < kOrientations; ++o)
      if (far[p.goal][o] == legs[i]) starts.push_back(static_cast<Orientation>(o));
    p.start = starts[static_cast<std::size_t>(draw(gen, static_cast<int>(starts.size())))];
  }

  return level;
}

std::vector<tools::SolverMove> planOf(const DailyLevel& level) {
  std::vector<Orientation> start, goal;
  for (const DailyPiece& p : level.pieces) {
    start.push_back(p.start);
    goal.push_back(p.goal);
  }
  return tools::planToArrangement(start, goal);
}

std::string describe(const DailyLevel& level) {
  std::string line = "daily " + formatDate(level.date) + ": pieces";
  const auto angles = [](Orientation o) {
    const auto e = tools::eulerOf(o);
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", static_cast<int>(e.x), static_cast<int>(e.y),
                  static_cast<int>(e.z));
    return std::string(text);
  };
  for (std::size_t i = 0; i < level.pieces.size(); ++i)
    line += " Cube" + std::to_string(i + 1) + " design " + std::to_string(level.pieces[i].design) +
            angles(level.pieces[i].start);
  line += "; goal";
  for (std::size_t i = 0; i < level.pieces.size(); ++i)
    line += " Cube" + std::to_string(i + 1) + angles(level.pieces[i].goal);
  line += "; par " + std::to_string(level.par()) + "; plan";
  for (const auto& m : planOf(level))
    line += " Cube" + std::to_string(m.piece + 1) + ':' + tools::swipeName(m.swipe);
  return line;
}

}  // namespace quarterturn::daily
