// Binds scene events to operations named by text: the target object, the component type
// and the operation are looked up when the event fires, so a listener whose target is gone
// fails at its own boundary and the other listeners still run.
#pragma once

#include <optional>
#include <string>

#include "host/event.h"
#include "host/object.h"

namespace quarterturn::engine {

class Engine;

void bindOperation(Engine& engine, host::Event& event, host::Object target,
                   std::string componentType, std::string operation,
                   std::optional<int> argument = std::nullopt);

// Calls the operation at once, inside the same boundary an event listener would have.
bool callOperation(Engine& engine, const host::Object& target, const std::string& componentType,
                   const std::string& operation, std::optional<int> argument = std::nullopt);

}  // namespace quarterturn::engine
