// Swipe recognition, the four moves, and the stepped rotation that carries out every turn.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "host/component.h"
#include "host/routine.h"

namespace quarterturn {

struct MoveRule;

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

 private:
  static constexpr float mMinVelocity = 50;
  static constexpr float mMinSwipeDist = 5;
  static constexpr float mAngleRange = 30;

  // A player's turn of one piece, and the swipe on that piece waiting for it to end.
  struct Turn {
    host::Object piece;
    const MoveRule* held = nullptr;
    bool ended = false;
  };

  void move(const MoveRule& rule);
  void turnPiece(const host::Object& piece, const MoveRule& rule);
  std::shared_ptr<Turn> turnOf(const host::Object& piece);
  // Runs Rotate to its end, then makes the swipe held for the piece, if any.
  host::Routine playTurn(std::shared_ptr<Turn> turn, host::Routine rotate);

  // Weak: a turn whose routine was ended early (its owner deactivated) drops out by itself.
  std::vector<std::weak_ptr<Turn>> turns_;
};

}  // namespace quarterturn
