// The same file and variables as the game's services read; a wrong file is reported by the
// game's own settings line, so nothing is said here.
#include "desktop/desktop_settings.h"

#include <filesystem>

#include "engine/services/settings.h"

namespace quarterturn::desktop {
namespace {

std::filesystem::path settingsPath(const engine::EnvironmentLookup& env) {
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
    return std::filesystem::path(*xdg) / "quarterturn" / "settings.conf";
  if (auto home = env("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".config" / "quarterturn" / "settings.conf";
  return {};
}

bool flag(const engine::Settings& settings, const char* key) {
  const auto value = settings.get(key);
  return value && engine::flagValue(*value).value_or(false);
}

}  // namespace

DesktopSettings loadDesktopSettings() {
  const engine::EnvironmentLookup env = engine::processEnvironment();
  const std::filesystem::path path = settingsPath(env);
  const engine::Settings settings =
      path.empty() ? engine::Settings() : engine::Settings::load(path, env);
  return {flag(settings, "mute"), flag(settings, "reduce_motion")};
}

}  // namespace quarterturn::desktop
