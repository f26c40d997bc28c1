// The keys are few and fixed; an unknown "qt." key is left alone, as is any key of the game's.
#include "assist/own_prefs.h"

#include <charconv>
#include <limits>

#include "assist/score_rules.h"
#include "host/prefs.h"

namespace quarterturn::assist {
namespace {

constexpr std::string_view kBestPrefix = "qt.best.";

// The N of "qt.best.N", written as bestKey writes it: digits only, no leading zero.
std::optional<int> bestLevel(std::string_view key) {
  if (!key.starts_with(kBestPrefix)) return std::nullopt;
  const std::string_view digits = key.substr(kBestPrefix.size());
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  if (digits.empty() || digits.front() < '1' || digits.front() > '9' || error != std::errc() ||
      end != digits.data() + digits.size() || level > kLastLevel)
    return std::nullopt;
  return level;
}

}  // namespace

std::optional<OwnPrefRange> ownPrefRange(std::string_view key) {
  if (bestLevel(key)) return OwnPrefRange{0, std::numeric_limits<std::int32_t>::max()};
  if (key == kReachedKey) return OwnPrefRange{1, kLastLevel};
  if (key == "qt.mute") return OwnPrefRange{0, 1};
  return std::nullopt;
}

std::optional<std::int32_t> ownPref(const host::Prefs& prefs, std::string_view key) {
  const std::optional<OwnPrefRange> range = ownPrefRange(key);
  if (!range || !prefs.hasKey(key)) return std::nullopt;
  const std::int32_t v = prefs.getInt(key);
  if (v < range->least || v > range->most) return std::nullopt;
  return v;
}

std::vector<std::string> ownPrefProblems(const host::Prefs& prefs) {
  std::vector<std::string> lines;
  for (const std::string& key : prefs.keys()) {
    const std::optional<OwnPrefRange> range = ownPrefRange(key);
    if (!range || ownPref(prefs, key)) continue;
    lines.push_back("PREFS: '" + key + "' holds " + std::to_string(prefs.getInt(key)) +
                    ", outside " + std::to_string(range->least) + " to " +
                    std::to_string(range->most) + "; it is ignored");
  }
  return lines;
}

}  // namespace quarterturn::assist
