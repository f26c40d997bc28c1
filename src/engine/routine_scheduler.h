// Runs timed routines and delayed calls; both end when their owner's object goes away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/log.h"
#include "host/scheduler.h"

namespace quarterturn::engine {

class GameClock;

class RoutineScheduler final : public host::Scheduler {
 public:
  RoutineScheduler(host::Log& log, const GameClock& clock, const long& frame)
      : log_(log), clock_(clock), frame_(frame) {}

  void start(host::Component& owner, host::Routine routine) override;
  void callLater(host::Component& owner, std::string_view operation, float seconds) override;

  // Resumes the routines and runs the delayed calls whose wait is over in this frame.
  void tick();
  // Ends routines whose owner's object was destroyed or deactivated. Delayed calls go on
  // while their owner is inactive and end only with its destruction.
  void stopOrphans();
  std::size_t runningRoutines() const;
  std::size_t pendingCalls() const { return calls_.size(); }

 private:
  struct Pause {
    double since = 0;
    long frame = 0;
    float seconds = 0;
    bool over(double now, long frame) const;
  };
  struct RoutineEntry {
    host::Object owner;
    std::string where;
    host::Routine routine;
    Pause pause;
    bool finished = false;
  };
  struct CallEntry {
    host::Ref<host::Component> target;
    std::string operation;
    Pause pause;
    bool finished = false;
  };

  void resume(RoutineEntry& entry);
  void pauseNow(Pause& pause, float seconds) const;

  host::Log& log_;
  const GameClock& clock_;
  const long& frame_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<CallEntry>> calls_;
};

}  // namespace quarterturn::engine
