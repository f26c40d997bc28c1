// The game's process-wide instances by type name, for scripts that call operations.
#pragma once

#include <string_view>

#include "host/component.h"

namespace quarterturn::sim {

// The live process-wide instance of that component type, or nullptr.
host::Component* processInstance(std::string_view typeName);

}  // namespace quarterturn::sim
