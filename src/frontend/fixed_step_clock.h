// Turns real time between display frames into a whole number of fixed-step engine frames.
#pragma once

namespace quarterturn::frontend {

// The game logic always steps 1/60 s, so a turn takes the same game time on a 30 Hz phone
// and a 144 Hz monitor. Time is banked in an accumulator; what is not yet a whole step
// waits for the next call.
class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  // After a stall (a debugger, a dragged window) the game catches up at most this much and
  // drops the rest, rather than fast-forwarding through seconds of play.
  static constexpr double kMaxCatchUp = 0.25;

  FixedStepClock() { reset(); }

  // How many engine frames to run now, `realSeconds` after the previous call.
  int advance(double realSeconds);
  // Forgets banked time, for resuming after the loop slept.
  void reset();
  // Real time until advance() would grant the next frame: how long a loop with nothing to
  // draw may wait.
  double secondsToNextStep() const { return banked_ < kStep ? kStep - banked_ : 0; }

 private:
  double banked_ = 0;
};

}  // namespace quarterturn::frontend
