// The day's puzzle's components, for the registry.
#pragma once

#include <span>

#include "host/type_info.h"

namespace quarterturn::daily {

std::span<const host::TypeInfo* const> dailyTypes();

}  // namespace quarterturn::daily
