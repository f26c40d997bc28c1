// Our own preference keys ("qt." and more) and the values each may hold. A value outside its
// range is read as no value at all, so a damaged key shows nothing and is written over by the
// next real one; ownPrefProblems says once, at start, which keys are so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarterturn::host {
class Prefs;
}

namespace quarterturn::assist {

struct OwnPrefRange {
  std::int32_t least, most;
};

// "qt.best.N" fewest swipes, "qt.reached" a level, "qt.mute" 0 or 1, the "qt.daily." keys
// of the days won (daily/daily_record.h); nothing for any other key.
std::optional<OwnPrefRange> ownPrefRange(std::string_view key);

// The value of one of our keys when it is there and within its range.
std::optional<std::int32_t> ownPref(const host::Prefs& prefs, std::string_view key);

// One debug-log line for each of our keys whose value is out of its range.
std::vector<std::string> ownPrefProblems(const host::Prefs& prefs);

}  // namespace quarterturn::assist
