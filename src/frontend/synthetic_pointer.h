// Pointer gestures made on the player's behalf, handed to the engine frame by frame.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/pointer_input.h"

namespace quarterturn::frontend {

// A press, and a release some engine frames later, fed to the same pointer input a finger
// uses, so recognition, tap selection and the engine's button hit test all apply unchanged.
// The front end's loop drives it: nothing here runs a frame.
class SyntheticPointer {
 public:
  explicit SyntheticPointer(engine::PointerInput& input) : input_(input) {}

  // Presses at `from` in the next frame and releases at `to` `heldFrames` frames after it.
  void gesture(glm::vec2 from, glm::vec2 to, int heldFrames);
  // Call just before every engine frame. Returns true when it handed over a press.
  bool beforeFrame();
  // A gesture is under way (its release has not been handed over yet).
  bool busy() const { return !steps_.empty(); }

 private:
  struct Step {
    int waitFrames;
    bool press;
    glm::vec2 at;
  };
  engine::PointerInput& input_;
  std::vector<Step> steps_;  // a gesture or two at most, so a vector serves as the queue
};

}  // namespace quarterturn::frontend
