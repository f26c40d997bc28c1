// Timed routines and delayed calls, both owned by a component and ended with its object.
#pragma once

#include <string_view>

#include "host/routine.h"

namespace quarterturn::host {

class Component;

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  // Runs the routine at once up to its first pause; it ends early when the owner's object is
  // destroyed or deactivated.
  virtual void start(Component& owner, Routine routine) = 0;
  // Calls the owner's operation of that name after `seconds` of game time.
  virtual void callLater(Component& owner, std::string_view operation, float seconds) = 0;
};

}  // namespace quarterturn::host
