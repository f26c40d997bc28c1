// One step of a gesture per frame at most: a press and its release in the same frame would
// reach the game as a tap with no length.
#include "frontend/synthetic_pointer.h"

#include <algorithm>

namespace quarterturn::frontend {

void SyntheticPointer::gesture(glm::vec2 from, glm::vec2 to, int heldFrames) {
  steps_.push_back({0, true, from});
  steps_.push_back({std::max(heldFrames, 1) - 1, false, to});
}

bool SyntheticPointer::beforeFrame() {
  if (steps_.empty()) return false;
  Step& next = steps_.front();
  if (next.waitFrames > 0) {
    --next.waitFrames;
    return false;
  }
  const bool pressed = next.press;
  if (pressed)
    input_.press(next.at);
  else
    input_.release(next.at);
  steps_.erase(steps_.begin());
  return pressed;
}

}  // namespace quarterturn::frontend
