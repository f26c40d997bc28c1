// The keys are few and fixed; an unknown "qt." key is left alone, as is any key of the game's.
#include "assist/own_prefs.h"

#include <limits>

#include "assist/score_rules.h"
#include "daily/daily_record.h"
#include "host/prefs.h"

namespace quarterturn::assist {
namespace {

// Keeps the range of each known key in one place and judges stored values by it. ownPref and
// ownPrefProblems both go by ownPrefRange, so a known key that reads as no value is also the one
// that gets a log line. Neither changes the store.
constexpr std::string_view kBestPrefix = "qt.best.";

}  // namespace

std::optional<OwnPrefRange> ownPrefRange(std::string_view key) {
  // Matched by its start, since the level number follows; the other keys named here must match
  // whole.
  if (key.starts_with(kBestPrefix))
    return OwnPrefRange{0, std::numeric_limits<std::int32_t>::max()};
  if (key == kReachedKey) return OwnPrefRange{1, kLastLevel};
  if (key == "qt.mute") return OwnPrefRange{0, 1};
  if (const auto daily = daily::dailyPrefRange(key)) return OwnPrefRange{daily->least, daily->most};
  return std::nullopt;
}

std::optional<std::int32_t> ownPref(const host::Prefs& prefs, std::string_view key) {
  const std::optional<OwnPrefRange> range = ownPrefRange(key);
  // An absent key is told apart here, before getInt, so its result is always a stored number.
  if (!range || !prefs.hasKey(key)) return std::nullopt;
  const std::int32_t v = prefs.getInt(key);
  if (v < range->least || v > range->most) return std::nullopt;
  return v;
}

std::vector<std::string> ownPrefProblems(const host::Prefs& prefs) {
  std::vector<std::string> lines;
  for (const std::string& key : prefs.keys()) {
    const std::optional<OwnPrefRange> range = ownPrefRange(key);
    // The key comes from the store itself, so an empty ownPref here can only mean a value out of
    // range.
    if (!range || ownPref(prefs, key)) continue;
    lines.push_back("PREFS: '" + key + "' holds " + std::to_string(prefs.getInt(key)) +
                    ", outside " + std::to_string(range->least) + " to " +
                    std::to_string(range->most) + "; it is ignored");
  }
  return lines;
}

}  // namespace quarterturn::assist
