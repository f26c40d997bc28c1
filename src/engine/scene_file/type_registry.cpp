// Type lookup by name for scene files.
#include "engine/scene_file/type_registry.h"

#include <stdexcept>

namespace quarterturn::engine {

// Stores the address of `type`, not a copy. When the name is already taken, emplace leaves the
// first entry in place.
void TypeRegistry::add(const host::TypeInfo& type) {
  if (type.name.empty()) throw std::invalid_argument("a component type needs a name");
  if (!types_.emplace(type.name, &type).second)
    throw std::invalid_argument("component type '" + type.name + "' is registered twice");
}

// Gives nullptr for an unknown name. The map's transparent comparison lets a string_view be looked
// up without building a string.
const host::TypeInfo* TypeRegistry::find(std::string_view name) const {
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

}  // namespace quarterturn::engine
