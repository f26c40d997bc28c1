// A platform service that wants the engine: to report what it does to the observer, or to
// finish work on a later frame (an SDK whose start-up completes asynchronously).
#pragma once

namespace quarterturn::engine {

class Engine;

class EngineService {
 public:
  virtual ~EngineService() = default;
  // Called once, when the engine that owns the service is constructed.
  virtual void attach(Engine& /*engine*/) {}
  // Called at the start of every frame, after input and before any component step.
  virtual void onFrame() {}
};

}  // namespace quarterturn::engine
