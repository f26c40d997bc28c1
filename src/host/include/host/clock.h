// The game clock: constant within a frame, standing still while the time scale is 0.
#pragma once

#include <string>

namespace quarterturn::host {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual float time() const = 0;  // game time of the current frame, in seconds
  virtual float timeScale() const = 0;
  virtual void setTimeScale(float scale) = 0;
  // The player's local calendar date, "YYYY-MM-DD" (a setting may fix it).
  virtual std::string today() const = 0;
};

}  // namespace quarterturn::host
