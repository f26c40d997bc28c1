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
  // A gesture begun beside every piece turns none of them, not the one selected before.
  if (const control2* selection = control2::instance.get();
      selection && selection->lastPressMissed())
    return;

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
  turnPiece(control2::instance->ClickedObject->parent()->parent(), rule);
}

void SwipeDetector::turnPiece(const host::Object& piece, const MoveRule& rule) {
  if (!isControllActive) return;
  if (!piece) return;
  if (piece->name() == kFixedPieceName) return;
  if (rule.vertical && piece->tag() == kSidewaysOnlyTag) return;
  // Two turns of one piece at once would interleave their steps and leave it off the
  // quarter-turn grid: a swipe on a turning piece waits for that turn, and a newer one
  // replaces it. Other pieces still turn at once.
  if (const std::shared_ptr<Turn> running = turnOf(piece)) {
    running->held = &rule;
    return;
  }
  const float step = steps, angle = byangle, pause = speed;
  const cube* rig = piece.getComponent<cube>();
  if (!rig) throw host::MissingObject("'" + piece->name() + "' carries no cube component");
  auto turn = std::make_shared<Turn>(Turn{piece});
  std::erase_if(turns_, [](const std::weak_ptr<Turn>& t) { return t.expired(); });
  turns_.push_back(turn);
  host().scheduler().start(
      *this, playTurn(turn, Rotate(piece, angle, pause, step, rig->*rule.pivot, rule.axis)));
}

std::shared_ptr<SwipeDetector::Turn> SwipeDetector::turnOf(const host::Object& piece) {
  for (const std::weak_ptr<Turn>& t : turns_)
    if (std::shared_ptr<Turn> turn = t.lock(); turn && !turn->ended && turn->piece == piece)
      return turn;
  return nullptr;
}

host::Routine SwipeDetector::playTurn(std::shared_ptr<Turn> turn, host::Routine rotate) {
  rotate.resume();
  while (!rotate.done()) {
    co_await host::Wait{rotate.pendingWait()};
    rotate.resume();
  }
  turn->ended = true;
  // The held swipe is made now, under the switches as they stand now: recognition off, a
  // locked rig or a won level drop it.
  if (turn->held && enabled()) turnPiece(turn->piece, *turn->held);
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
