// The game-analytics SDK as the game uses it: initialise, then progression events.
#pragma once

#include <string_view>

namespace quarterturn::host {

enum class ProgressionStatus { Start, Complete };

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void initialize() = 0;
  virtual void progression(ProgressionStatus status, std::string_view name) = 0;
};

}  // namespace quarterturn::host
