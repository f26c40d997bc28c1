// The component types scene files may name: the engine's own and the game's, by type name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/type_info.h"

namespace quarterturn::engine {

class TypeRegistry {
 public:
  // Keeps a reference: entries are static and outlive the registry. A second entry of the
  // same name is refused (std::invalid_argument), since scene files could not tell them apart.
  void add(const host::TypeInfo& type);
  const host::TypeInfo* find(std::string_view name) const;

 private:
  std::map<std::string, const host::TypeInfo*, std::less<>> types_;
};

// Adds Camera, Animator, ParticleEffect and Text: our engine's component types, with the
// factories and fields scene files need.
void registerEngineTypes(TypeRegistry& registry);

}  // namespace quarterturn::engine
