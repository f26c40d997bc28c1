// Plays levels as a player would: taps and swipes at the pieces on screen, following the
// solver's plans, and the win panel's Next button, on into the endless mode.
#pragma once

#include <ostream>
#include <string>

#include "engine/engine.h"

namespace quarterturn::sim {

// Starts at the menu and plays `levels` levels, one line per level on `out`. Returns false
// (after saying why on `out`) when a level cannot be played to its win.
bool autoplay(engine::Engine& engine, int levels, std::ostream& out);

// The day's puzzle of `date` (YYYY-MM-DD), opened by the menu's DAILY and played to its win,
// then the win panel's MENU: one line on `out` as for a level.
bool autoplayDaily(engine::Engine& engine, const std::string& date, std::ostream& out);

}  // namespace quarterturn::sim
