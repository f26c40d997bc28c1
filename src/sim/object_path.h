// Object paths for scripts: slash-separated names from a root object, `*` for the first
// child; a single name is the first active object of that name, as find-by-name does.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace quarterturn::sim {

engine::Node* resolvePath(const engine::Engine& engine, std::string_view path);
std::string pathOf(const engine::Node& node);

}  // namespace quarterturn::sim
