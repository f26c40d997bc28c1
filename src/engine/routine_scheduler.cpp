// A pause ends in the first frame in which its time has passed, never in the frame it began.
#include "engine/routine_scheduler.h"

#include <algorithm>

#include "engine/game_clock.h"
#include "engine/guard.h"

namespace quarterturn::engine {
namespace {

bool ownerRuns(const host::Object& owner) {
  return owner.alive() && owner->activeInHierarchy();
}

}  // namespace

bool RoutineScheduler::Pause::over(double now, long currentFrame) const {
  return currentFrame > frame && now - since >= static_cast<double>(seconds);
}

void RoutineScheduler::pauseNow(Pause& pause, float seconds) const {
  pause = {clock_.now(), frame_, seconds};
}

void RoutineScheduler::start(host::Component& owner, host::Routine routine) {
  if (!routine.valid()) return;
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner.object();
  entry->where = "routine of " + owner.type().name;
  entry->routine = std::move(routine);
  resume(*entry);
  if (!entry->finished) routines_.push_back(std::move(entry));
}

void RoutineScheduler::resume(RoutineEntry& entry) {
  const bool ok = guarded(log_, entry.where, [&] { entry.routine.resume(); });
  if (!ok || entry.routine.done()) {
    entry.finished = true;
    return;
  }
  pauseNow(entry.pause, entry.routine.pendingWait());
}

void RoutineScheduler::callLater(host::Component& owner, std::string_view operation,
                                 float seconds) {
  auto entry = std::make_unique<CallEntry>();
  entry->target = host::Ref<host::Component>(owner);
  entry->operation = std::string(operation);
  pauseNow(entry->pause, seconds);
  calls_.push_back(std::move(entry));
}

void RoutineScheduler::tick() {
  const double now = clock_.now();
  // Index loops: a resumed routine may start another one, which joins from the next frame.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.finished) continue;
    if (!ownerRuns(e.owner)) {
      e.finished = true;
      continue;
    }
    if (e.pause.over(now, frame_)) resume(e);
  }
  std::erase_if(routines_, [](const auto& e) { return e->finished; });

  for (std::size_t i = 0; i < calls_.size(); ++i) {
    CallEntry& c = *calls_[i];
    if (c.finished) continue;
    host::Component* target = c.target.get();
    if (!target) {
      c.finished = true;
      continue;
    }
    if (!c.pause.over(now, frame_)) continue;
    c.finished = true;
    auto where = [&] { return "delayed call " + target->type().name + "." + c.operation; };
    guarded(log_, where, [&] {
      const host::Operation* op = target->type().find(c.operation);
      if (!op || !op->call) throw std::runtime_error("no such parameterless operation");
      op->call(*target);
    });
  }
  std::erase_if(calls_, [](const auto& c) { return c->finished; });
}

void RoutineScheduler::stopOrphans() {
  // Only marks them: this may run from inside a routine that tick() is resuming, whose
  // frame must outlive the call; tick() drops finished entries.
  for (auto& e : routines_)
    if (!ownerRuns(e->owner)) e->finished = true;
}

std::size_t RoutineScheduler::runningRoutines() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& e) { return !e->finished; }));
}

}  // namespace quarterturn::engine
