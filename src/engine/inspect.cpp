/*
 * Resolves handles to nodes by a checked cast, testing alive() first because the handle is then
 * dereferenced.
 */
#include "engine/inspect.h"

namespace quarterturn::engine {

const Node* nodeOf(const host::Object& object) {
  return mutableNodeOf(object);
}

Node* mutableNodeOf(const host::Object& object) {
  if (!object.alive()) return nullptr;
  return dynamic_cast<Node*>(&*object);
}

}  // namespace quarterturn::engine
