// The desktop game's command line.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarterturn::desktop {

struct DesktopOptions {
  std::optional<std::string> dataPath;   // else the player's own data folder
  std::optional<glm::ivec2> windowSize;  // else sized to the monitor
  bool fullscreen = false;
  // For tests and screenshots: quit once this many engine frames have run, never idling.
  std::optional<long> quitAfterFrames;
  std::optional<std::string> shotPath;  // the last frame drawn, as a PNG, on quitting
  // Where to write the session as a quarterturn-sim script, on quitting. Without --data such
  // a session plays on a fresh data folder, as every replay does.
  std::optional<std::string> recordPath;
};

class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Throws UsageError, saying what is wrong, for anything it does not understand.
DesktopOptions parseDesktopOptions(const std::vector<std::string>& args);

const char* desktopUsage();

}  // namespace quarterturn::desktop
