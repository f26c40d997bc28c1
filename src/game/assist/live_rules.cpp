// The check is the one the scene bound to the rotation-finished event, as the game runs it.
#include "assist/live_rules.h"

#include <string_view>

#include "check/Checker.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"

namespace quarterturn::assist {

// Gathers from the running scene what the solver needs: the rig's pieces, the orientation each
// stands in and the name of the check the scene bound. liveRules puts it together, with livePieces
// and liveArrangement giving two lists in the same order. Without a rig, a checker, a bound check
// or a readable orientation for each piece it returns nothing, not a partial level.
std::size_t livePiecesInto(PieceSlots& out) {
  const SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig) return 0;
  std::size_t count = 0;
  for (const host::Object* p : {&rig->Cube1, &rig->Cube2, &rig->Cube3, &rig->Cube4}) {
    // The first empty slot ends the list: with Cube3 unset, a Cube4 that is set is left out too
    // and the count is 2.
    if (!*p) break;
    out[count++] = *p;
  }
  return count;
}

std::vector<host::Object> livePieces() {
  PieceSlots slots;
  const std::size_t count = livePiecesInto(slots);
  return {slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::optional<std::vector<tools::Orientation>> liveArrangement(
    const std::vector<host::Object>& pieces) {
  std::vector<tools::Orientation> now;
  for (const host::Object& p : pieces) {
    const auto o = tools::orientationOfEuler(p->localEulerAngles());
    // One unreadable piece voids the whole arrangement, so a result has an entry for each piece at
    // the same index, which liveRules relies on.
    if (!o) return std::nullopt;
    now.push_back(*o);
  }
  return now;
}

std::optional<tools::SolverLevel> liveRules() {
  const SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig) return std::nullopt;
  const Checker* checker = rig->host().scenes().findComponent<Checker>();
  if (!checker) return std::nullopt;
  const auto& bound = checker->funcToExec.descriptions();
  constexpr std::string_view kPrefix = "Checker.";
  // Only the first binding counts. "Checker.ConditionLevel1" passes and is cut to
  // "ConditionLevel1" below.
  if (bound.empty() || !bound.front().starts_with(kPrefix)) return std::nullopt;
  const std::vector<host::Object> pieces = livePieces();
  const auto now = liveArrangement(pieces);
  if (!now) return std::nullopt;
  tools::SolverLevel level;
  level.scene = rig->host().scenes().activeName();
  level.check = bound.front().substr(kPrefix.size());
  level.steps = rig->steps;
  level.byangle = rig->byangle;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    level.pieces.push_back({pieces[i]->name(), pieces[i]->tag(), tools::rotationOf((*now)[i])});
  return level;
}

}  // namespace quarterturn::assist
