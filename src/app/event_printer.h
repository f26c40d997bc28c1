// Prints what the engine reports, one line per event, numbered with the last frame run.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/observer.h"

namespace quarterturn::app {

class EventPrinter final : public engine::Observer {
 public:
  // Takes each whole line, its newline included.
  using Sink = std::function<void(std::string_view)>;

  explicit EventPrinter(std::ostream& out);
  // Lines without a stream: the web page prints them on the console, or nowhere, and so
  // links no iostreams at all.
  explicit EventPrinter(Sink sink) : sink_(std::move(sink)) {}
  // Starts printing what the engine reports, its debug log included.
  void watch(engine::Engine& engine);

  // Starts a line on the stream: the frame number and a space. Only for a printer made
  // with a stream.
  std::ostream& line();

  void sceneActivated(int buildIndex, std::string_view name) override;
  void triggerSet(const engine::Node& animator, std::string_view trigger) override;
  void effectStarted(const engine::Node& effect) override;
  void activeChanged(const engine::Node& node, bool active) override;
  void prefsWritten(std::string_view key, std::int32_t value) override;
  void analyticsSent(bool complete, std::string_view name) override;
  void socialInitRequested() override;
  void socialActivated() override;
  void textShared(std::string_view text) override;
  void logLine(std::string_view text);

 private:
  void print(std::string_view what, std::string_view rest = {}, std::string_view end = {});

  const engine::Engine* engine_ = nullptr;
  std::ostream* out_ = nullptr;
  Sink sink_;
  std::string text_;  // the line being made, kept so a steady frame allocates nothing
};

}  // namespace quarterturn::app
