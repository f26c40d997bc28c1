// The player's days: the last day won with its result, the days won in a row up to it and the
// longest such run. Kept in the preference store under "qt.daily.", apart from the save and
// the level progression, which a daily win never touches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarterturn::host {
class Prefs;
}

namespace quarterturn::daily {

struct DayResult {
  int stars;
  int swipes;
  int par;
  friend bool operator==(const DayResult&, const DayResult&) = default;
};

// The last day won, as the number YYYYMMDD, so the preference file reads as a date.
inline constexpr std::string_view kLastDayKey = "qt.daily.last";
inline constexpr std::string_view kStreakKey = "qt.daily.streak";
inline constexpr std::string_view kBestStreakKey = "qt.daily.best";
inline constexpr std::string_view kStarsKey = "qt.daily.stars";
inline constexpr std::string_view kSwipesKey = "qt.daily.swipes";
inline constexpr std::string_view kParKey = "qt.daily.par";

struct DailyPrefRange {
  std::int32_t least, most;
};
// The values each "qt.daily." key may hold; none for any other key.
std::optional<DailyPrefRange> dailyPrefRange(std::string_view key);

// A win on `date`. Returns true when it is the day's first win (it counts), false when the
// day was already won (nothing changes) or the date is refused: not a date, before the last
// day won (a clock moved back), or a result no win can have.
bool recordWin(host::Prefs& prefs, std::string_view date, const DayResult& result);
// Days won in a row up to `today`: counts when the last win is today or yesterday, else 0.
int streak(const host::Prefs& prefs, std::string_view today);
int bestStreak(const host::Prefs& prefs);
// That day's win, if it is the last day won and its record is whole.
std::optional<DayResult> resultOf(const host::Prefs& prefs, std::string_view date);
// A result to pass on that gives nothing of the level away:
// "Quarter Turn 2027-01-05 — 3 stars, 5 swipes, par 5".
std::string shareText(std::string_view date, const DayResult& result);

}  // namespace quarterturn::daily
