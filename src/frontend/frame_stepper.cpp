// Engine frames run back to back; drawing happens once after them, in the front end.
#include "frontend/frame_stepper.h"

namespace quarterturn::frontend {

int FrameStepper::tick(double realSeconds) {
  const int frames = clock_.advance(realSeconds);
  for (int i = 0; i < frames; ++i) {
    keys_.beforeFrame();
    engine_.runFrame();
    if (afterFrame_) afterFrame_();
  }
  return frames;
}

}  // namespace quarterturn::frontend
