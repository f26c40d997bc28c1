// The list the front ends hand to the engine; a type missing here cannot appear in a scene.
#include "game_types.h"

#include <array>

#include "check/Checker.h"
#include "flow/levelManager.h"
#include "flow/mainNext.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"
#include "rig/cube.h"
#include "rig/eventFunc.h"
#include "services/fbInit.h"
#include "services/gaManager.h"
#include "tutorial/tutorial.h"
#include "wallet/scoreManager.h"

namespace quarterturn {

std::span<const host::TypeInfo* const> gameTypes() {
  static const std::array<const host::TypeInfo*, 13> types{
      &SwipeDetector::typeInfo(), &control2::typeInfo(),     &cube::typeInfo(),
      &eventFunc::typeInfo(),     &Checker::typeInfo(),      &levelManager::typeInfo(),
      &mainNext::typeInfo(),      &scoreManager::typeInfo(), &DiamonAn::typeInfo(),
      &initGA::typeInfo(),        &gaManager::typeInfo(),    &fbInit::typeInfo(),
      &tutorial::typeInfo()};
  return types;
}

}  // namespace quarterturn
