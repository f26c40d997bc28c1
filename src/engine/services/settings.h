// Where the engine's services read their configuration: a settings file, overridden by the
// environment. The format and the keys are described in docs/settings.md.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarterturn::engine {

// Looks up one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process's own environment.
EnvironmentLookup processEnvironment();

// The settings file's text, read without touching the disk (Settings::load reads the file
// through it; the fuzzers call it on bytes in memory).
struct SettingsText {
  std::map<std::string, std::string, std::less<>> values;
  // "line N: what is wrong", never quoting the line; `values` is then empty.
  std::optional<std::string> error;
};
SettingsText parseSettings(std::string_view text);

class Settings {
 public:
  // No file and no environment: every key is missing.
  Settings() = default;

  // Reads `path` (a missing file is no error: there are no settings). A file that cannot be
  // read or parsed is ignored as a whole, so a half-understood file never mixes with the
  // defaults; problems() says why. The lookup is kept and consulted by every get().
  static Settings load(const std::filesystem::path& path, EnvironmentLookup environment);

  // QUARTERTURN_<KEY> from the environment if set and not empty, else the file's value.
  std::optional<std::string> get(std::string_view key) const;

  // Log lines ("SETTINGS: ...") for the front end to write once the engine is up: the
  // settings are needed to make the services, so they exist before any log does.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  EnvironmentLookup environment_;
  std::vector<std::string> problems_;
};

// "1", "true", "yes", "on" and "0", "false", "no", "off" (any case); nullopt for other text.
std::optional<bool> flagValue(std::string_view text);

}  // namespace quarterturn::engine
