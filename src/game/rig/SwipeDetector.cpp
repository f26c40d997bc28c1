// Swipes are judged in 32-bit floats, as the thresholds were tuned: speed first, then length,
// then the horizontal directions before the vertical ones.
#include "rig/SwipeDetector.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "check/Checker.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/control2.h"
#include "rig/cube.h"
#include "rig/moves.h"

namespace quarterturn {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kStraightAngle = 180;

}  // namespace

const host::TypeInfo& SwipeDetector::typeInfo() {
  using T = SwipeDetector;
  static const host::TypeInfo info{
      "SwipeDetector",
      {host::operation<SwipeDetector, &SwipeDetector::OnSwipeRight>("OnSwipeRight"),
       host::operation<SwipeDetector, &SwipeDetector::OnSwipeLeft>("OnSwipeLeft"),
       host::operation<SwipeDetector, &SwipeDetector::OnSwipeTop>("OnSwipeTop"),
       host::operation<SwipeDetector, &SwipeDetector::OnSwipeBottom>("OnSwipeBottom")},
      {host::field("Firstswip", &T::Firstswip), host::field("Cube1", &T::Cube1),
       host::field("Cube1Ancre", &T::Cube1Ancre), host::field("Cube2", &T::Cube2),
       host::field("Cube3", &T::Cube3), host::field("Cube4", &T::Cube4),
       host::field("Cube1Left", &T::Cube1Left), host::field("Cube1Right", &T::Cube1Right),
       host::field("Cube1Up", &T::Cube1Up), host::field("Cube1Down", &T::Cube1Down),
       host::field("Cube2Left", &T::Cube2Left), host::field("Cube2Right", &T::Cube2Right),
       host::field("Cube2Up", &T::Cube2Up), host::field("Cube2Down", &T::Cube2Down),
       host::field("steps", &T::steps), host::field("byangle", &T::byangle),
       host::field("speed", &T::speed)},
      host::factory<T>()};
  return info;
}

void SwipeDetector::onCreate() {
  if (!instance) instance = host::Ref<SwipeDetector>(*this);
}

void SwipeDetector::onUpdate() {
  const host::Pointer& pointer = host().pointer();
  const float now = host().clock().time();
  if (pointer.wentDown(0)) {
    mStartPosition = pointer.position();
    mSwipeStartTime = now;
  }
  if (!pointer.wentUp(0)) return;

  const float duration = now - mSwipeStartTime;
  glm::vec2 swipe = pointer.position() - mStartPosition;
  const float length = glm::length(swipe);
  // Zero over zero is NaN and fails; a length over no time is infinitely fast and passes.
  if (!(length / duration > mMinVelocity)) return;
  if (!(length > mMinSwipeDist)) return;
  swipe /= length;

  const float a = std::acos(glm::dot(swipe, mXAxis)) * kDegreesPerRadian;
  if (a < mAngleRange) return OnSwipeRight();
  if (kStraightAngle - a < mAngleRange) return OnSwipeLeft();
  const float b = std::acos(glm::dot(swipe, mYAxis)) * kDegreesPerRadian;
  if (b < mAngleRange) return OnSwipeTop();
  if (kStraightAngle - b < mAngleRange) return OnSwipeBottom();
}

void SwipeDetector::OnSwipeRight() {
  move(moveRule(Swipe::Right));
}
void SwipeDetector::OnSwipeLeft() {
  move(moveRule(Swipe::Left));
}
void SwipeDetector::OnSwipeTop() {
  move(moveRule(Swipe::Up));
}
void SwipeDetector::OnSwipeBottom() {
  move(moveRule(Swipe::Down));
}

void SwipeDetector::move(const MoveRule& rule) {
  if (!isControllActive) return;
  // The piece is the selected part's grandparent; nothing searches further up.
  const host::Object piece = control2::instance->ClickedObject->parent()->parent();
  if (!piece) return;
  if (piece->name() == kFixedPieceName) return;
  if (rule.vertical && piece->tag() == kSidewaysOnlyTag) return;
  const float step = steps, angle = byangle, pause = speed;
  const cube* rig = piece.getComponent<cube>();
  if (!rig) throw host::MissingObject("'" + piece->name() + "' carries no cube component");
  host().scheduler().start(*this, Rotate(piece, angle, pause, step, rig->*rule.pivot, rule.axis));
}

host::Routine SwipeDetector::Rotate(host::Object ObjectToRotate, float byAngle, float speed,
                                    float step, host::Object point, glm::vec3 axis) {
  // A step of zero or less would never add up to byAngle: such a turn makes no steps.
  for (float counter = 0; step > 0 && counter < byAngle / step; counter += 1) {
    if (!ObjectToRotate || !point) co_return;
    ObjectToRotate->rotateAround(point->position(), axis, step);
    co_await host::Wait{speed};
  }
  if (!ObjectToRotate || !point) co_return;
  point->setPosition(ObjectToRotate->position());
  if (Checker* checker = ObjectToRotate->host().scenes().findComponent<Checker>())
    checker->funcToExec.invoke();
}

}  // namespace quarterturn
