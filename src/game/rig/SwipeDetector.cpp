// Swipes are judged in 32-bit floats, as the thresholds were tuned: length and speed, then the
// horizontal directions before the vertical ones.
#include "rig/SwipeDetector.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "check/Checker.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/control2.h"
#include "rig/cube.h"
#include "rig/moves.h"
#include "rig/quarter_turns.h"

namespace quarterturn {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kStraightAngle = 180;
// How far along the screen the nudge's direction is sighted, in pixels.
constexpr float kSightPixels = 16;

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
  const glm::vec2 gesture = pointer.position() - mStartPosition;
  glm::vec2 swipe = gesture;
  const float length = glm::length(swipe);
  // A press that moved no farther than a swipe must is a tap, and a tap only selects: it gets
  // no nudge, however slowly it was made.
  if (!(length > mMinSwipeDist)) return;
  // Zero over zero is NaN and fails; a length over no time is infinitely fast and passes.
  if (!(length / duration > mMinVelocity)) return nudge(gesture, Refusal::Slow);
  swipe /= length;

  const float a = std::acos(glm::dot(swipe, mXAxis)) * kDegreesPerRadian;
  if (a < mAngleRange) return OnSwipeRight();
  if (kStraightAngle - a < mAngleRange) return OnSwipeLeft();
  const float b = std::acos(glm::dot(swipe, mYAxis)) * kDegreesPerRadian;
  if (b < mAngleRange) return OnSwipeTop();
  if (kStraightAngle - b < mAngleRange) return OnSwipeBottom();
  nudge(gesture, Refusal::Slanted);
}

void SwipeDetector::nudge(glm::vec2 gesture, Refusal why) {
  if (!isControllActive) return;
  const control2* selection = control2::instance.get();
  const host::Object part = selection ? selection->ClickedObject : host::Object();
  const host::Object body = part ? part->parent() : host::Object();
  const host::Object piece = body ? body->parent() : host::Object();
  if (!piece || piece->name() == kFixedPieceName || !piece.getComponent<cube>()) return;
  // The main direction, and the move a straight swipe that way would make.
  const bool sideways = std::abs(gesture.x) >= std::abs(gesture.y);
  const glm::vec2 way =
      sideways ? glm::vec2(gesture.x > 0 ? 1 : -1, 0) : glm::vec2(0, gesture.y > 0 ? 1 : -1);
  // A piece that only turns sideways answers an upward swipe with nothing, straight or not.
  if (!sideways && piece->tag() == kSidewaysOnlyTag) return;
  // That direction on the screen, as a world direction in the plane facing the camera
  // through the piece.
  const host::Camera* camera = host().scenes().mainCamera();
  if (!camera) return;
  const glm::vec3 at = piece->position();
  const glm::vec2 seen = camera->worldToScreenPoint(at);
  const host::Ray through = camera->screenPointToRay(seen);
  const host::Ray beside = camera->screenPointToRay(seen + way * kSightPixels);
  const float across = glm::dot(beside.direction, through.direction);
  if (!(across > 0)) return;
  const glm::vec3 toward =
      beside.origin +
      beside.direction * (glm::dot(at - beside.origin, through.direction) / across) - at;
  if (!(glm::length(toward) > 0)) return;

  // One nudge at a time: a newer one takes over from where the piece is at rest.
  if (nudge_ && !nudge_->over) {
    nudge_->over = true;
    if (nudge_->piece) nudge_->piece->setDrawOffset({});
  }
  nudge_ = std::make_shared<Nudge>(Nudge{piece, false});
  refused_ = {refused_.count + 1, why};
  host().scheduler().start(*this, playNudge(nudge_, glm::normalize(toward) * kNudgeReach));
}

host::Routine SwipeDetector::playNudge(std::shared_ptr<Nudge> nudge, glm::vec3 toward) {
  // However the routine ends (its time up, a newer nudge, the rig switched off or its scene
  // gone), the piece is drawn where it is again.
  struct AtRest {
    Nudge& nudge;
    ~AtRest() {
      if (!nudge.over && nudge.piece) nudge.piece->setDrawOffset({});
      nudge.over = true;
    }
  } atRest{*nudge};
  const host::Clock& clock = nudge->piece->host().clock();
  const float start = clock.time();
  for (;;) {
    co_await host::Wait{0};
    if (nudge->over || !nudge->piece) co_return;
    const float done = (clock.time() - start) / kNudgeSeconds;
    if (!(done < 1)) co_return;
    // Out and back in one arch, quickest at either end.
    nudge->piece->setDrawOffset(toward * (4 * done * (1 - done)));
  }
}

void SwipeDetector::OnSwipeRight() {
  move(Swipe::Right);
}
void SwipeDetector::OnSwipeLeft() {
  move(Swipe::Left);
}
void SwipeDetector::OnSwipeTop() {
  move(Swipe::Up);
}
void SwipeDetector::OnSwipeBottom() {
  move(Swipe::Down);
}

void SwipeDetector::move(Swipe swipe) {
  if (!isControllActive) return;
  // The piece is the selected part's grandparent; nothing searches further up.
  turnPiece(control2::instance->ClickedObject->parent()->parent(), swipe, TurnBy::Player);
}

bool SwipeDetector::turnPiece(const host::Object& piece, Swipe swipe, TurnBy by) {
  const MoveRule& rule = moveRule(swipe);
  if (!isControllActive) return false;
  if (!piece) return false;
  if (piece->name() == kFixedPieceName) return false;
  if (rule.vertical && piece->tag() == kSidewaysOnlyTag) return false;
  // Two turns of one piece at once would interleave their steps and leave it off the
  // quarter-turn grid: a swipe on a turning piece waits for that turn, and a newer one
  // replaces it. Other pieces still turn at once.
  if (const std::shared_ptr<Turn> running = turnOf(piece)) {
    running->held = swipe;
    running->heldBy = by;
    return true;
  }
  const float step = steps, angle = byangle, pause = speed;
  const cube* rig = piece.getComponent<cube>();
  if (!rig) throw host::MissingObject("'" + piece->name() + "' carries no cube component");
  auto turn = std::make_shared<Turn>(Turn{piece, std::nullopt, TurnBy::Player, false});
  std::erase_if(turns_, [](const std::weak_ptr<Turn>& t) { return t.expired(); });
  turns_.push_back(turn);
  startTurn(*this, piece, swipe, by, angle, pause, step, rig->*rule.pivot, std::move(turn));
  return true;
}

std::shared_ptr<SwipeDetector::Turn> SwipeDetector::turnOf(const host::Object& piece) {
  for (const std::weak_ptr<Turn>& t : turns_)
    if (std::shared_ptr<Turn> turn = t.lock(); turn && !turn->ended && turn->piece == piece)
      return turn;
  return nullptr;
}

LevelModel& SwipeDetector::levelModel() {
  if (!model_.readFrom(*this)) model_.read(*this);
  return model_;
}

void SwipeDetector::startTurn(host::Component& owner, const host::Object& piece, Swipe swipe,
                              TurnBy by, float byAngle, float pause, float step,
                              const host::Object& point) {
  startTurn(owner, piece, swipe, by, byAngle, pause, step, point, nullptr);
}

void SwipeDetector::startTurn(host::Component& owner, const host::Object& piece, Swipe swipe,
                              TurnBy by, float byAngle, float pause, float step,
                              const host::Object& point, std::shared_ptr<Turn> turn) {
  host::Routine rotate = Rotate(piece, byAngle, pause, step, point, moveRule(swipe).axis);
  // A turn with no pivot ends before its first step: the piece does not move.
  const auto index = point ? levelModel().indexOf(piece) : std::nullopt;
  if (!index && !turn) return host().scheduler().start(owner, std::move(rotate));
  if (index) model_.turnBegan(*index, swipe, by);
  host().scheduler().start(
      owner, playTurn(host::Ref<SwipeDetector>(*this), std::move(turn), std::move(rotate), point,
                      index, swipe, by, quartersOf(step, byAngle)));
}

host::Routine SwipeDetector::playTurn(host::Ref<SwipeDetector> rig, std::shared_ptr<Turn> turn,
                                      host::Routine rotate, host::Object point,
                                      std::optional<std::size_t> piece, Swipe swipe, TurnBy by,
                                      std::optional<int> quarters) {
  // Ended early (its owner gone or deactivated, the piece or the pivot gone), the turn is
  // taken as far as it got: the model reads the piece where it stands.
  struct Abandoned {
    host::Ref<SwipeDetector>& rig;
    std::optional<std::size_t> piece;
    ~Abandoned() {
      if (piece && rig) rig->model_.turnAbandoned(*piece);
    }
  } abandoned{rig, piece};
  rotate.resume();
  while (!rotate.done()) {
    co_await host::Wait{rotate.pendingWait()};
    rotate.resume();
  }
  if (turn) turn->ended = true;
  if (!rig) co_return;
  // Rotate ends early, before the pivot moves, when the piece or the pivot is gone.
  if (piece && point && rig->model_.pieces.at(*piece).object) {
    abandoned.piece.reset();
    rig->model_.turnEnded(*piece, swipe, by, quarters);
  }
  // The held swipe is made now, under the switches as they stand now: recognition off, a
  // locked rig or a won level drop it.
  if (turn && turn->held && rig->enabled()) rig->turnPiece(turn->piece, *turn->held, turn->heldBy);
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
