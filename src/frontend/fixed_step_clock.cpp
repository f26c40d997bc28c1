// The bank starts half a step full: display frames that jitter around the step still land
// one engine frame each, instead of alternating between none and two.
#include "frontend/fixed_step_clock.h"

#include <cmath>

namespace quarterturn::frontend {
namespace {

// Rounding in the sum of many 1/60 s ticks must not make a whole step read as almost one.
constexpr double kTolerance = 1e-9;

}  // namespace

int FixedStepClock::advance(double realSeconds) {
  if (!(realSeconds > 0)) return 0;  // also NaN: a clock that went backwards adds nothing
  banked_ = std::fmin(banked_ + realSeconds, kMaxCatchUp + kStep / 2);
  const double steps = std::floor((banked_ + kTolerance) / kStep);
  banked_ -= steps * kStep;
  return static_cast<int>(steps);
}

void FixedStepClock::reset() {
  banked_ = kStep / 2;
}

}  // namespace quarterturn::frontend
