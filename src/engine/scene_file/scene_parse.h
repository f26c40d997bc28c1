// Reading scene file JSON into a SceneDocument; each value is checked as it is read.
#pragma once

#include "engine/scene_file/json_source.h"
#include "engine/scene_file/scene_document.h"
#include "engine/scene_file/type_registry.h"

namespace quarterturn::engine {

// References are only read here; checkScene resolves them once every object is known.
SceneDocument parseScene(const JsonSource& source, const TypeRegistry& types);

// The parts, each in a file of its own.
Bindings parseBindings(const JsonAt& at, const TypeRegistry& types);
ObjectPath parseObjectPath(const JsonAt& at);
// A component type by name, refused unless registered.
const host::TypeInfo& parseTypeName(const JsonAt& at, const TypeRegistry& types);
// The operation `name` of `type` in the form the argument asks for.
void checkOperation(const JsonAt& at, const host::TypeInfo& type, const std::string& name,
                    bool withArgument);
Rgba parseColor(const JsonAt& at);
PieceShape parsePieceShape(const JsonAt& at);
UiDecl parseUiElement(const JsonAt& at, const TypeRegistry& types);
AnimationController parseAnimationController(const JsonAt& at, const TypeRegistry& types);

}  // namespace quarterturn::engine
