// The per-user folder where the game keeps its save, preferences and analytics events.
#pragma once

#include <optional>
#include <string>

#include "engine/services/settings.h"

namespace quarterturn::engine {

struct DataDirectory {
  std::string path;                    // always ends with '/'
  std::optional<std::string> problem;  // a "FILES: ..." line for the log when it is unusable
};

// The `data_dir` setting, else $XDG_DATA_HOME/quarterturn/ (when absolute), else
// $HOME/.local/share/quarterturn/; created with its parents when missing. It never throws:
// a directory that cannot be made is reported, and the saves that need it fail and say so.
DataDirectory prepareDataDirectory(const Settings& settings, const EnvironmentLookup& environment);

}  // namespace quarterturn::engine
