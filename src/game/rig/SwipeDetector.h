// Swipe recognition, the four moves, and the stepped rotation that carries out every turn.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "host/component.h"
#include "host/routine.h"
#include "rig/level_model.h"
#include "rig/moves.h"

namespace quarterturn {

class SwipeDetector final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  float Firstswip = 0;

 private:
  glm::vec2 mXAxis{1, 0};
  glm::vec2 mYAxis{0, 1};
  glm::vec2 mStartPosition{0, 0};
  float mSwipeStartTime = 0;

 public:
  host::Object Cube1;
  host::Object Cube1Ancre;
  host::Object Cube2;
  host::Object Cube3;
  host::Object Cube4;
  inline static host::Ref<SwipeDetector> instance;
  host::Object Cube1Left, Cube1Right, Cube1Up, Cube1Down;
  host::Object Cube2Left, Cube2Right, Cube2Up, Cube2Down;
  float steps = 9;       // degrees per step
  float byangle = 90;    // degrees per move
  float speed = 0.001f;  // seconds of pause after each step
  bool isControllActive = true;

  void onCreate() override;
  void onUpdate() override;

  void OnSwipeRight();
  void OnSwipeLeft();
  void OnSwipeTop();
  void OnSwipeBottom();

  // Turns ObjectToRotate about point's world position around a world axis, `step` degrees
  // at a time with a pause of `speed` seconds after each, until `byAngle` is reached; then
  // moves the pivot to the piece and fires the scene's rotation-finished event.
  static host::Routine Rotate(host::Object ObjectToRotate, float byAngle, float speed, float step,
                              host::Object point, glm::vec3 axis);

  // The level as the game knows it, read from this rig on first use.
  LevelModel& levelModel();
  // Starts Rotate about the swipe's world axis as a timed routine of `owner`, and tells the
  // level model when this turn of the piece begins and when it ends. Nothing waits: a turn
  // of a piece that is turning interleaves with it.
  void startTurn(host::Component& owner, const host::Object& piece, Swipe swipe, TurnBy by,
                 float byAngle, float pause, float step, const host::Object& point);
  // Makes the swipe's move on the piece, as a swipe with it selected would (the same guards,
  // and the same wait while the piece turns); false when the rig refuses it.
  bool turnPiece(const host::Object& piece, Swipe swipe, TurnBy by);

  // How long a nudge takes and how far it reaches, in seconds and world units (a piece is
  // about three across).
  static constexpr float kNudgeSeconds = 0.18f;
  static constexpr float kNudgeReach = 0.18f;

  // Why the last nudge was made, so words can tell the player what a swipe needs.
  enum class Refusal { None, Slanted, Slow };
  struct Refused {
    int count = 0;  // nudges so far; a change means a new one
    Refusal reason = Refusal::None;
  };
  const Refused& lastRefusal() const { return refused_; }

 private:
  static constexpr float mMinVelocity = 50;
  static constexpr float mMinSwipeDist = 5;
  static constexpr float mAngleRange = 30;

  // A player's turn of one piece, and the swipe on that piece waiting for it to end.
  struct Turn {
    host::Object piece;
    std::optional<Swipe> held;
    TurnBy heldBy = TurnBy::Player;
    bool ended = false;
  };

  void move(Swipe swipe);
  // A gesture on the selected piece that moved but was too slow or too slanted to be a swipe:
  // the piece is drawn a little way toward the gesture's main direction and back, so the
  // player sees the piece was reached and the swipe was not made. Only the drawing moves;
  // nothing turns, counts or is saved.
  void nudge(glm::vec2 gesture, Refusal why);

  // The piece nudged last, while its nudge runs.
  struct Nudge {
    host::Object piece;
    bool over = false;
  };
  static host::Routine playNudge(std::shared_ptr<Nudge> nudge, glm::vec3 toward);
  std::shared_ptr<Turn> turnOf(const host::Object& piece);
  void startTurn(host::Component& owner, const host::Object& piece, Swipe swipe, TurnBy by,
                 float byAngle, float pause, float step, const host::Object& point,
                 std::shared_ptr<Turn> turn);
  // Runs a turn's Rotate to its end; then tells the model where the piece stands, and makes
  // the swipe held for the piece, if any.
  static host::Routine playTurn(host::Ref<SwipeDetector> rig, std::shared_ptr<Turn> turn,
                                host::Routine rotate, host::Object point,
                                std::optional<std::size_t> piece, Swipe swipe, TurnBy by,
                                std::optional<int> quarters);

  // Weak: a turn whose routine was ended early (its owner deactivated) drops out by itself.
  std::vector<std::weak_ptr<Turn>> turns_;
  std::shared_ptr<Nudge> nudge_;
  Refused refused_;
  LevelModel model_;
};

// The level's pieces, in the order the checks read them. A level fills the first two, three
// or four; the first empty one ends the list.
inline constexpr std::array<host::Object SwipeDetector::*, kMostPieces> kPieces{
    &SwipeDetector::Cube1, &SwipeDetector::Cube2, &SwipeDetector::Cube3, &SwipeDetector::Cube4};

}  // namespace quarterturn
