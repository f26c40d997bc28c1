// The checks a scene file needs once all its objects are known, made before any is created.
#pragma once

#include <optional>
#include <string>

#include "engine/scene_file/json_source.h"
#include "engine/scene_file/scene_document.h"

namespace quarterturn::engine {

// Where the check's complaints point and how a reference finds its object: a JSON file names
// places by pointer and objects by path, a packed one by byte offset and index.
class ScenePlaces {
 public:
  virtual ~ScenePlaces() = default;
  [[noreturn]] virtual void fail(const std::string& pointer, const std::string& message) const = 0;
  virtual std::size_t resolve(const SceneDocument& doc, const ObjectPath& ref) const = 0;
};

// Resolves every reference of `doc` in place, and refuses what the engine would fail on
// later: paths that find no object, components and operations missing on their targets,
// and values a field does not take.
void checkScene(SceneDocument& doc, const ScenePlaces& places);
void checkScene(SceneDocument& doc, const JsonSource& source);

// The value as a field takes it, for numbers, booleans and texts; none for references.
std::optional<host::FieldValue> plainValue(const FieldInput& input);

}  // namespace quarterturn::engine
