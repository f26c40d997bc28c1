// The engine's clock: advanced once per frame by the fixed step times the time scale.
#pragma once

#include <string>

#include "host/clock.h"

namespace quarterturn::engine {

class GameClock final : public host::Clock {
 public:
  float time() const override { return static_cast<float>(now_); }
  float timeScale() const override { return scale_; }
  void setTimeScale(float scale) override { scale_ = scale; }
  // The date the local clock says, unless one was fixed.
  std::string today() const override;

  // Fixes the date today() gives (empty: the local clock's again). Not checked: the game
  // refuses a date that is none when it reads it.
  void fixToday(std::string date) { today_ = std::move(date); }

  double now() const { return now_; }
  void advance(double dt) { now_ += dt * static_cast<double>(scale_); }

 private:
  double now_ = 0;
  float scale_ = 1;
  std::string today_;
};

}  // namespace quarterturn::engine
