// Every component type of the game, for the engine's registry (scene files, bound events).
#pragma once

#include <span>

#include "host/type_info.h"

namespace quarterturn {

std::span<const host::TypeInfo* const> gameTypes();

}  // namespace quarterturn
