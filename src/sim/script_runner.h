// Runs a scenario script against the engine, printing events and answers as it goes.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/event_printer.h"
#include "engine/engine.h"

namespace quarterturn::sim {

// A fault in the script itself (not the game's): names the script's line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The most a script may ask for. A line beyond them is refused as a ScriptError that names the
// limit, so a mistyped number stops the run at once instead of running it for hours or
// quietly running something else. README.md lists them beside the runner's options.
struct ScriptLimits {
  std::size_t lineBytes = 4096;
  // What one `frames`, `wait` or `swipe` may run: 46 hours of game time at 60 frames a second.
  long framesPerCommand = 10'000'000;
  double waitSeconds = 86'400;
  // Screen pixels for presses and swipes, degrees for `euler`, either sign.
  double coordinate = 1'000'000;
  // Every frame the script runs, all commands together: many commands of the most each may
  // run would otherwise add up to years. The fuzzer keeps each input far shorter.
  long framesPerScript = 10'000'000;
};

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, app::EventPrinter& printer,
               std::function<void(bool)> hideShow, ScriptLimits limits = {});

  // Runs every line; throws ScriptError naming `scriptName` and the line on the first fault.
  void run(std::istream& script, const std::string& scriptName);
  void runLine(const std::string& line);

 private:
  void print(const std::vector<std::string>& args);
  void call(const std::vector<std::string>& args);
  glm::vec2 screenPoint(const std::string& at);
  engine::Node& node(const std::string& path);
  long frameCount(const std::string& text);
  float coordinate(const std::string& text, const char* what);
  void runFrame();
  // Refuses a command that would take the script past its frames in all.
  void withinScript(long frames, const std::string& command) const;

  engine::Engine& engine_;
  app::EventPrinter& printer_;
  std::function<void(bool)> hideShow_;
  ScriptLimits limits_;
  long framesRun_ = 0;
};

}  // namespace quarterturn::sim
