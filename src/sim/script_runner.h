// Runs a scenario script against the engine, printing events and answers as it goes.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "sim/event_printer.h"

namespace quarterturn::sim {

// A fault in the script itself (not the game's): names the script's line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, EventPrinter& printer, std::function<void(bool)> hideShow);

  // Runs every line; throws ScriptError naming `scriptName` and the line on the first fault.
  void run(std::istream& script, const std::string& scriptName);
  void runLine(const std::string& line);

 private:
  void print(const std::vector<std::string>& args);
  void call(const std::vector<std::string>& args);
  glm::vec2 screenPoint(const std::string& at);
  engine::Node& node(const std::string& path);

  engine::Engine& engine_;
  EventPrinter& printer_;
  std::function<void(bool)> hideShow_;
};

}  // namespace quarterturn::sim
