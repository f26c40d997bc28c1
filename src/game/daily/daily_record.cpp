// Only the last day won is kept whole: the streak needs no more, and a day before it can no
// longer be won for the record. A value out of its range, or a last day that is no date,
// reads as no record, and the next win writes over it.
#include "daily/daily_record.h"

#include <algorithm>
#include <limits>

#include "daily/daily_level.h"
#include "host/prefs.h"

namespace quarterturn::daily {
namespace {

constexpr std::int32_t kFirstDay = 19700101;
constexpr std::int32_t kLastDay = 99991231;
// A run of days can be no longer than the calendar the dates are read in.
constexpr std::int32_t kLongestRun = 2932897;  // 1970-01-01 to 9999-12-31

constexpr std::int32_t asNumber(const Date& d) {
  return d.year * 10000 + d.month * 100 + d.day;
}

std::optional<std::int32_t> read(const host::Prefs& prefs, std::string_view key) {
  const std::optional<DailyPrefRange> range = dailyPrefRange(key);
  if (!range || !prefs.hasKey(key)) return std::nullopt;
  const std::int32_t v = prefs.getInt(key);
  if (v < range->least || v > range->most) return std::nullopt;
  return v;
}

std::optional<Date> lastDay(const host::Prefs& prefs) {
  const std::optional<std::int32_t> n = read(prefs, kLastDayKey);
  if (!n) return std::nullopt;
  const Date d{*n / 10000, *n / 100 % 100, *n % 100};
  // Through the parser, so that 20270231 is no day at all.
  return parseDate(formatDate(d));
}

bool possible(const DayResult& r) {
  return r.stars >= 1 && r.stars <= 3 && r.swipes >= 0 && r.par >= 0;
}

}  // namespace

std::optional<DailyPrefRange> dailyPrefRange(std::string_view key) {
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  if (key == kLastDayKey) return DailyPrefRange{kFirstDay, kLastDay};
  if (key == kStreakKey || key == kBestStreakKey) return DailyPrefRange{1, kLongestRun};
  if (key == kStarsKey) return DailyPrefRange{1, 3};
  if (key == kSwipesKey || key == kParKey) return DailyPrefRange{0, kMost};
  return std::nullopt;
}

bool recordWin(host::Prefs& prefs, std::string_view date, const DayResult& result) {
  const std::optional<Date> day = parseDate(date);
  if (!day || !possible(result)) return false;
  const std::optional<Date> last = lastDay(prefs);
  std::int32_t run = 1;
  if (last) {
    const std::int64_t gap = dayNumber(*day) - dayNumber(*last);
    if (gap <= 0) return false;  // won already, or the clock went back
    if (gap == 1) run = std::min(read(prefs, kStreakKey).value_or(0) + 1, kLongestRun);
  }
  prefs.setInt(kStarsKey, result.stars);
  prefs.setInt(kSwipesKey, result.swipes);
  prefs.setInt(kParKey, result.par);
  prefs.setInt(kStreakKey, run);
  if (run > read(prefs, kBestStreakKey).value_or(0)) prefs.setInt(kBestStreakKey, run);
  // Last, so that the day counts only once its result is down.
  prefs.setInt(kLastDayKey, asNumber(*day));
  return true;
}

int streak(const host::Prefs& prefs, std::string_view today) {
  const std::optional<Date> day = parseDate(today);
  const std::optional<Date> last = lastDay(prefs);
  if (!day || !last) return 0;
  const std::int64_t gap = dayNumber(*day) - dayNumber(*last);
  if (gap != 0 && gap != 1) return 0;
  return read(prefs, kStreakKey).value_or(0);
}

int bestStreak(const host::Prefs& prefs) {
  // A run still going is never longer than the best, even if the best was damaged.
  const std::int32_t run = lastDay(prefs) ? read(prefs, kStreakKey).value_or(0) : 0;
  return std::max(read(prefs, kBestStreakKey).value_or(0), run);
}

std::optional<DayResult> resultOf(const host::Prefs& prefs, std::string_view date) {
  const std::optional<Date> day = parseDate(date);
  const std::optional<Date> last = lastDay(prefs);
  if (!day || !last || !(*day == *last)) return std::nullopt;
  const auto stars = read(prefs, kStarsKey), swipes = read(prefs, kSwipesKey),
             par = read(prefs, kParKey);
  if (!stars || !swipes || !par) return std::nullopt;
  return DayResult{*stars, *swipes, *par};
}

std::string shareText(std::string_view date, const DayResult& result) {
  const auto count = [](int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  return "Quarter Turn " + std::string(date) + " \u2014 " + count(result.stars, "star", "stars") +
         ", " + count(result.swipes, "swipe", "swipes") + ", par " + std::to_string(result.par);
}

}  // namespace quarterturn::daily
