// Menu controls and animation events call these.
#include "flow/mainNext.h"

#include "flow/levelManager.h"
#include "host/fields.h"

namespace quarterturn {

const host::TypeInfo& mainNext::typeInfo() {
  using T = mainNext;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const host::TypeInfo info{
      "mainNext",
      {host::operation<T, &T::animate>("animate"), host::operation<T, &T::animate2>("animate2"),
       host::operation<T, &T::Next>("Next"), host::operation<T, &T::Continue>("Continue")},
      {host::field("shape", &T::shape), host::field("shape2", &T::shape2),
       host::field("logo", &T::logo), host::field("next", &T::next),
       host::field("cube1", &T::cube1), host::field("cube2", &T::cube2)},
      host::factory<T>()};
  return info;
}

// Needs all six references set; only the trigger for next varies between callers.
void mainNext::hideAll(const char* nextTrigger) {
  shape->setTrigger("hide");
  shape2->setTrigger("hide");
  logo->setTrigger("hide");
  next->setTrigger(nextTrigger);
  cube1->setTrigger("hide");
  cube2->setTrigger("hide");
}

void mainNext::animate() {
  hideAll("hide");
}
void mainNext::animate2() {
  hideAll("hideContinue");
}
// In endless mode this draws a random level from 2 to 38 instead of the following build index.
void mainNext::Next() {
  levelManager::instance->Next();
}
// A saved level of 7 loads scene "Level7"; with no save file, level keeps its initial -1 and no
// scene loads.
void mainNext::Continue() {
  levelManager::instance->Continue();
}

}  // namespace quarterturn
