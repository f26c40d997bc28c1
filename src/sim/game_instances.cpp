// Only these types keep a process-wide instance; every other type is found in the scene.
#include "sim/game_instances.h"

#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"
#include "services/gaManager.h"
#include "wallet/scoreManager.h"

namespace quarterturn::sim {

host::Component* processInstance(std::string_view typeName) {
  if (typeName == "SwipeDetector") return SwipeDetector::instance.get();
  if (typeName == "control2") return control2::instance.get();
  if (typeName == "levelManager") return levelManager::instance.get();
  if (typeName == "scoreManager") return scoreManager::Instance.get();
  if (typeName == "gaManager") return gaManager::instance.get();
  return nullptr;
}

}  // namespace quarterturn::sim
