// The level manager's instance and its two recognition switches.
#include "flow/levelManager.h"

#include "rig/SwipeDetector.h"

namespace quarterturn {

const host::TypeInfo& levelManager::typeInfo() {
  static const host::TypeInfo info{
      "levelManager",
      {host::operation<levelManager, &levelManager::enableControll>("enableControll"),
       host::operation<levelManager, &levelManager::disableControll>("disableControll")}};
  return info;
}

void levelManager::onCreate() {
  // While instance is set, a later levelManager does not replace it.
  if (!instance) instance = host::Ref<levelManager>(*this);
}

namespace {

// Shared by both switches. Without a SwipeDetector instance the call does nothing, and the request
// is not remembered for one that appears later.
void setRecognition(bool on) {
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig) return;
  // The component is looked up again on the instance's object, and may be absent.
  if (auto* component = rig->object().getComponent<SwipeDetector>()) component->setEnabled(on);
}

}  // namespace

void levelManager::enableControll() {
  setRecognition(true);
}
void levelManager::disableControll() {
  setRecognition(false);
}

}  // namespace quarterturn
