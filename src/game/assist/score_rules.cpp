// Pure rules over the preference store, so the menu and the win panel agree on every number.
#include "assist/score_rules.h"

#include <algorithm>

#include "assist/own_prefs.h"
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
  return ownPref(prefs, bestKey(buildIndex));
}

bool recordWin(host::Prefs& prefs, int buildIndex, std::int32_t swipes) {
  const auto best = bestOf(prefs, buildIndex);
  if (best && *best <= swipes) return false;
  prefs.setInt(bestKey(buildIndex), swipes);
  return true;
}

namespace {

// The farthest level a win opened; kept before there was a key for it, the wins in a row from
// the first level, each of which opened the next.
int farthestOpened(const host::Prefs& prefs) {
  if (const auto farthest = ownPref(prefs, kReachedKey)) return *farthest;
  int reached = 1;
  while (reached < kLastLevel && bestOf(prefs, reached)) ++reached;
  return reached;
}

}  // namespace

void recordReached(host::Prefs& prefs, int buildIndex) {
  if (buildIndex < 1 || buildIndex > kLastLevel) return;
  const int opened = std::max(std::min(buildIndex + 1, kLastLevel), farthestOpened(prefs));
  if (ownPref(prefs, kReachedKey) != opened) prefs.setInt(kReachedKey, opened);
}

int reachedLevel(const host::Prefs& prefs, std::optional<std::int32_t> savedLevel) {
  // The endless mode is switched on only by reaching the last level.
  if (prefs.getInt("isEnd") == 1) return kLastLevel;
  int reached = farthestOpened(prefs);
  if (savedLevel) reached = std::max(reached, static_cast<int>(*savedLevel));
  return std::clamp(reached, 1, kLastLevel);
}

}  // namespace quarterturn::assist
