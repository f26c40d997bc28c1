// The desktop's own settings, from the settings file the game reads (docs/settings.md).
#pragma once

namespace quarterturn::engine {
class Settings;
}

namespace quarterturn::desktop {

struct DesktopSettings {
  bool mute = false;          // `mute = yes`: sounds start muted until the player unmutes
  bool reduceMotion = false;  // `reduce_motion = yes`: fades instead of confetti and bounces
};

// From the settings the game read at start. Unset or not a yes/no: the default.
DesktopSettings desktopSettingsFrom(const engine::Settings& settings);

}  // namespace quarterturn::desktop
