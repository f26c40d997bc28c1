// The engine's clock: advanced once per frame by the fixed step times the time scale.
#pragma once

#include "host/clock.h"

namespace quarterturn::engine {

class GameClock final : public host::Clock {
 public:
  float time() const override { return static_cast<float>(now_); }
  float timeScale() const override { return scale_; }
  void setTimeScale(float scale) override { scale_ = scale; }

  double now() const { return now_; }
  void advance(double dt) { now_ += dt * static_cast<double>(scale_); }

 private:
  double now_ = 0;
  float scale_ = 1;
};

}  // namespace quarterturn::engine
