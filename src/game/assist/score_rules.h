// How a win is scored against the level's par, and the preference keys that keep the best.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "flow/progression.h"

namespace quarterturn::host {
class Prefs;
}

namespace quarterturn::assist {

using quarterturn::kLastLevel;

// Three stars at par or better, two within two swipes of it, otherwise one. A level without a
// par (0) gives three for any win: there is nothing to fall short of.
int starsFor(int swipes, int par);

// Our own preference keys all start so; nothing the game itself reads does. Traces of the
// game leave them out, so a session's trace reads the same with or without these extras.
inline constexpr std::string_view kOwnKeyPrefix = "qt.";
inline bool isOwnKey(std::string_view key) {
  return key.starts_with(kOwnKeyPrefix);
}

// The key of a level's fewest swipes.
std::string bestKey(int buildIndex);

// The farthest level the progression has opened: the save file's level only grows with
// play, and replaying an early level moves it back.
inline constexpr std::string_view kReachedKey = "qt.reached";

// The fewest swipes any win of the level took, or none if it was never won (or the value
// kept is no count of swipes).
std::optional<std::int32_t> bestOf(const host::Prefs& prefs, int buildIndex);

// Keeps `swipes` if it beats the best so far (or there is none); true when it was kept.
bool recordWin(host::Prefs& prefs, int buildIndex, std::int32_t swipes);

// A win of `buildIndex` opens the level after it (the last level stays the last).
void recordReached(host::Prefs& prefs, int buildIndex);

// The highest level the player may open, by what the progression reached: the farthest level
// a win opened, at least where the save file continues from, every level in the endless mode;
// between 1 and kLastLevel. Data kept before the farthest level was (best wins only) counts
// the levels won one after another from the first.
int reachedLevel(const host::Prefs& prefs, std::optional<std::int32_t> savedLevel);

}  // namespace quarterturn::assist
