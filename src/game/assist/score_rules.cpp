// Pure rules over the preference store, so the menu and the win panel agree on every number.
#include "assist/score_rules.h"

#include <algorithm>

#include "host/prefs.h"

namespace quarterturn::assist {

int starsFor(int swipes, int par) {
  constexpr int kTwoStarSlack = 2;
  if (par <= 0 || swipes <= par) return 3;
  return swipes <= par + kTwoStarSlack ? 2 : 1;
}

std::string bestKey(int buildIndex) {
  return std::string(kOwnKeyPrefix) + "best." + std::to_string(buildIndex);
}

std::optional<std::int32_t> bestOf(const host::Prefs& prefs, int buildIndex) {
  const std::string key = bestKey(buildIndex);
  if (!prefs.hasKey(key)) return std::nullopt;
  return prefs.getInt(key);
}

bool recordWin(host::Prefs& prefs, int buildIndex, std::int32_t swipes) {
  const auto best = bestOf(prefs, buildIndex);
  if (best && *best <= swipes) return false;
  prefs.setInt(bestKey(buildIndex), swipes);
  return true;
}

int reachedLevel(const host::Prefs& prefs, std::optional<std::int32_t> savedLevel) {
  // The endless mode is switched on only by reaching the last level.
  if (prefs.getInt("isEnd") == 1) return kLastLevel;
  int reached = 1;
  for (int level = 1; level <= kLastLevel; ++level)
    if (bestOf(prefs, level)) reached = std::max(reached, level + 1);
  if (savedLevel) reached = std::max(reached, static_cast<int>(*savedLevel));
  return std::clamp(reached, 1, kLastLevel);
}

}  // namespace quarterturn::assist
