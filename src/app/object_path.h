// Object paths for scripts, by the rules of engine/object_path_walk.h, each step taking its
// first live match; a single name is the first active object of that name anywhere, as
// find-by-name does.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace quarterturn::app {

engine::Node* resolvePath(const engine::Engine& engine, std::string_view path);
std::string pathOf(const engine::Node& node);

}  // namespace quarterturn::app
