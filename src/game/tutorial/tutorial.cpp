// Demonstrations turn the second piece slower than a player's move (15 steps of 6 degrees)
// and skip every guard, so they play whatever the player's switches say.
#include "tutorial/tutorial.h"

#include "check/Checker.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/SwipeDetector.h"
#include "rig/cube.h"

namespace quarterturn {
namespace {

constexpr float kDemoAngle = 90;
constexpr float kDemoPause = 0.01f;
constexpr float kDemoStep = 6;

}  // namespace

const host::TypeInfo& tutorial::typeInfo() {
  using T = tutorial;
  static const host::TypeInfo info{
      "tutorial",
      {host::operation<T, &T::swipeUp>("swipeUp"), host::operation<T, &T::swipeLeft>("swipeLeft"),
       host::operation<T, &T::swipeRight>("swipeRight"),
       host::operation<T, &T::gotoStep2>("gotoStep2"),
       host::operation<T, &T::gotoStep3>("gotoStep3"),
       host::operation<T, &T::clickMatch>("clickMatch"),
       host::operation<T, &T::unlockControll>("unlockControll"),
       host::operation<T, &T::lockControll>("lockControll"),
       host::operation<T, &T::disableTuto>("disableTuto")},
      {host::field("tutorialObj", &T::tutorialObj)},
      host::factory<T>()};
  return info;
}

void tutorial::demonstrate(host::Object cube::*pivot, Swipe swipe) {
  SwipeDetector* rig = SwipeDetector::instance.get();
  if (!rig || !rig->Cube2) return;
  const cube* pivots = rig->Cube2.getComponent<cube>();
  if (!pivots) return;
  // About the swipe's own world axis, so the level model knows where the piece ends.
  rig->startTurn(*this, rig->Cube2, swipe, TurnBy::Demonstration, kDemoAngle, kDemoPause, kDemoStep,
                 pivots->*pivot);
}

void tutorial::swipeUp() {
  demonstrate(&cube::Up, Swipe::Up);
}
// Both sideways demonstrations turn about the Right pivot.
void tutorial::swipeLeft() {
  demonstrate(&cube::Right, Swipe::Left);
}
void tutorial::swipeRight() {
  demonstrate(&cube::Right, Swipe::Right);
}

void tutorial::trigger(const char* name) {
  if (auto* animator = object().getComponent<host::Animator>()) animator->setTrigger(name);
}

void tutorial::gotoStep2() {
  trigger("Step2");
}
void tutorial::gotoStep3() {
  trigger("Step3");
}

void tutorial::clickMatch() {
  if (Checker* checker = host().scenes().findComponent<Checker>()) checker->ConditionLevel1();
}

void tutorial::unlockControll() {
  if (SwipeDetector* rig = SwipeDetector::instance.get()) rig->isControllActive = true;
}

void tutorial::lockControll() {
  if (SwipeDetector* rig = SwipeDetector::instance.get()) rig->isControllActive = false;
}

void tutorial::disableTuto() {
  if (tutorialObj) tutorialObj->setActive(false);
}

}  // namespace quarterturn
