// The engine's side of a scene object, for front ends, tools and tests: the name, path,
// children and transform that host::Object leaves out because game code has no use for them.
// Going through here rather than casting keeps the one place that knows every handle is a
// Node; game code cannot include it, its include root holds no engine.
#pragma once

#include "engine/node.h"
#include "host/object.h"

namespace quarterturn::engine {

// The node behind a handle; nullptr for an empty or dead handle.
const Node* nodeOf(const host::Object& object);

// The same node, to change it: for tools and tests that arrange a scene by hand.
Node* mutableNodeOf(const host::Object& object);

}  // namespace quarterturn::engine
