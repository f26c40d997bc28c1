// One display frame's worth of game: the engine frames the fixed-step clock grants.
#pragma once

#include <functional>
#include <utility>

#include "engine/engine.h"
#include "frontend/fixed_step_clock.h"
#include "frontend/keyboard_play.h"

namespace quarterturn::frontend {

// The body of the windowed loop (frontend/game_loop.h), apart so tests can step the game as
// it does. Synthetic keyboard input goes in before each engine frame, so a swipe made by keys
// spans the same engine frames at any display rate.
class FrameStepper {
 public:
  FrameStepper(engine::Engine& engine, KeyboardPlay& keys) : engine_(engine), keys_(keys) {}

  // Runs the engine frames due `realSeconds` after the previous call; returns how many.
  int tick(double realSeconds);
  // After the loop slept: the time asleep is not owed to the game.
  void resume() { clock_.reset(); }
  double secondsToNextFrame() const { return clock_.secondsToNextStep(); }
  // Called after every engine frame, for what watches the game frame by frame (its sounds).
  void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

 private:
  engine::Engine& engine_;
  KeyboardPlay& keys_;
  FixedStepClock clock_;
  std::function<void()> afterFrame_;
};

}  // namespace quarterturn::frontend
