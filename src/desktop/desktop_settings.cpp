// The desktop's keys of the settings the game read; a wrong file is reported by the game's
// own settings line, so nothing is said here.
#include "desktop/desktop_settings.h"

#include "engine/services/settings.h"

namespace quarterturn::desktop {
namespace {

bool flag(const engine::Settings& settings, const char* key) {
  const auto value = settings.get(key);
  return value && engine::flagValue(*value).value_or(false);
}

}  // namespace

DesktopSettings desktopSettingsFrom(const engine::Settings& settings) {
  return {flag(settings, "mute"), flag(settings, "reduce_motion")};
}

}  // namespace quarterturn::desktop
