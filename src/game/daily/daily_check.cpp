// Read from the pieces' Euler angles as the level checks read them: the event comes at the
// end of a turn's steps, before the level model has taken the turn in.
#include "daily/daily_check.h"

#include <algorithm>
#include <array>

#include "flow/levelManager.h"
#include "host/fields.h"
#include "rig/SwipeDetector.h"

namespace quarterturn::daily {

const host::TypeInfo& dailyCheck::typeInfo() {
  using T = dailyCheck;
  static const host::TypeInfo info{
      "dailyCheck", {host::operation<T, &T::Judge>("Judge")}, {}, host::factory<T>()};
  return info;
}

bool dailyCheck::accepts(std::span<const Orientation> arrangement) const {
  return std::any_of(accepted.begin(), accepted.end(), [&](const std::vector<Orientation>& a) {
    return std::equal(a.begin(), a.end(), arrangement.begin(), arrangement.end());
  });
}

void dailyCheck::Judge() {
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig) return;
  std::array<Orientation, kMostPieces> now{};
  std::size_t count = 0;
  for (const auto field : kPieces) {
    const host::Object& piece = rig->*field;
    if (!piece) break;
    const auto at = orientationOfEuler(piece->localEulerAngles());
    if (!at) return;  // off the quarter turns: no goal
    now[count++] = *at;
  }
  if (!accepts(std::span(now.data(), count))) return;
  rig->isControllActive = false;
  if (levelManager* flow = levelManager::instance.get()) flow->isWinner = true;
}

}  // namespace quarterturn::daily
