// The assist components' types, registered beside the game's for the scene files.
#pragma once

#include <span>

#include "host/type_info.h"

namespace quarterturn::assist {

std::span<const host::TypeInfo* const> assistTypes();

}  // namespace quarterturn::assist
