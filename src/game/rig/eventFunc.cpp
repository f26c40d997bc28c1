// Scene events reach the level manager's switches through here.
#include "rig/eventFunc.h"

#include "flow/levelManager.h"

namespace quarterturn {

// A scene binds its events to these two operation names, so a rename here has to be made in the
// scenes as well.
const host::TypeInfo& eventFunc::typeInfo() {
  static const host::TypeInfo info{
      "eventFunc",
      {host::operation<eventFunc, &eventFunc::enableControll>("enableControll"),
       host::operation<eventFunc, &eventFunc::disableControll>("disableControll")},
      {},
      host::factory<eventFunc>()};
  return info;
}

void eventFunc::enableControll() {
  // With no live level manager the event is dropped silently and nothing is queued for later.
  if (levelManager* lm = levelManager::instance.get()) lm->enableControll();
}

void eventFunc::disableControll() {
  if (levelManager* lm = levelManager::instance.get()) lm->disableControll();
}

}  // namespace quarterturn
