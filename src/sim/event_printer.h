// Prints what the engine reports, one line per event, numbered with the last frame run.
#pragma once

#include <ostream>

#include "engine/engine.h"
#include "engine/observer.h"

namespace quarterturn::sim {

class EventPrinter final : public engine::Observer {
 public:
  explicit EventPrinter(std::ostream& out) : out_(out) {}
  // Starts printing what the engine reports, its debug log included.
  void watch(engine::Engine& engine);

  // Starts a line: the frame number and a space.
  std::ostream& line();

  void sceneActivated(int buildIndex, std::string_view name) override;
  void triggerSet(const engine::Node& animator, std::string_view trigger) override;
  void effectStarted(const engine::Node& effect) override;
  void activeChanged(const engine::Node& node, bool active) override;
  void prefsWritten(std::string_view key, std::int32_t value) override;
  void analyticsSent(bool complete, std::string_view name) override;
  void socialInitRequested() override;
  void socialActivated() override;
  void logLine(std::string_view text);

 private:
  const engine::Engine* engine_ = nullptr;
  std::ostream& out_;
};

}  // namespace quarterturn::sim
