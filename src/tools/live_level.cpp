// The check is whatever the scene bound to the rotation-finished event, as the game runs it.
#include "tools/live_level.h"

#include "check/Checker.h"
#include "engine/inspect.h"
#include "rig/SwipeDetector.h"

namespace quarterturn::tools {

std::optional<SolverLevel> readLiveLevel(engine::Engine& e) {
  const SwipeDetector* rig = SwipeDetector::instance.get();
  const Checker* checker = e.scenes().findComponent<Checker>();
  if (!rig || !checker) return std::nullopt;
  const auto& bound = checker->funcToExec.descriptions();
  // Only the first bound call counts, and it must start with "Checker."; cutting that prefix
  // leaves the bare name that solveLevel looks up in the solution table.
  if (bound.empty() || !bound.front().starts_with("Checker.")) return std::nullopt;
  SolverLevel level;
  level.scene = e.activeSceneName();
  level.check = bound.front().substr(std::string_view("Checker.").size());
  level.steps = rig->steps;
  level.byangle = rig->byangle;
  // Reading stops at the first empty slot, so piece i is always Cube(i+1): with Cube3 empty the
  // level has two pieces, even if Cube4 is set.
  for (const host::Object* p : {&rig->Cube1, &rig->Cube2, &rig->Cube3, &rig->Cube4}) {
    if (!*p) break;
    const engine::Node& node = *engine::nodeOf(*p);
    level.pieces.push_back({node.name(), node.tag(), node.localRotation()});
  }
  return level;
}

}  // namespace quarterturn::tools
