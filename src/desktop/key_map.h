// The desktop's keys for keyboard play.
#pragma once

#include <optional>

#include "frontend/keyboard_play.h"

namespace quarterturn::desktop {

// Tab, 1-4 (main row or keypad), the arrows, Enter, H, U or Backspace, and M; nothing for
// other keys.
std::optional<frontend::PlayKey> playKeyFor(int glfwKey);

}  // namespace quarterturn::desktop
