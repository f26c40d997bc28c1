// Compared every update on the quarter-turn grid: a piece between quarter turns matches
// nothing, so a tick goes out while its piece turns and comes back only where it lands.
#include "assist/goal_marks.h"

#include "assist/live_rules.h"
#include "host/fields.h"
#include "tools/level_solver.h"

namespace quarterturn::assist {

const host::TypeInfo& goalMarks::typeInfo() {
  using T = goalMarks;
  static const host::TypeInfo info{
      "goalMarks",
      {},
      {host::field("goal1", &T::goal1), host::field("goal2", &T::goal2),
       host::field("goal3", &T::goal3), host::field("goal4", &T::goal4),
       host::field("tick1", &T::tick1), host::field("tick2", &T::tick2),
       host::field("tick3", &T::tick3), host::field("tick4", &T::tick4)},
      host::factory<T>()};
  return info;
}

void goalMarks::onUpdate() {
  PieceSlots pieces;
  const std::size_t count = livePiecesInto(pieces);
  const std::array<const host::Object*, 4> goals{&goal1, &goal2, &goal3, &goal4};
  const std::array<const host::Object*, 4> ticks{&tick1, &tick2, &tick3, &tick4};
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const host::Object& tick = *ticks[i];
    if (!tick) continue;
    bool right = false;
    if (i < count && *goals[i]) {
      const auto now = tools::orientationOfEuler(pieces[i]->localEulerAngles());
      const auto wanted = tools::orientationOfEuler((*goals[i])->localEulerAngles());
      right = now && wanted && *now == *wanted;
    }
    if (tick->activeSelf() != right) tick->setActive(right);
  }
}

}  // namespace quarterturn::assist
