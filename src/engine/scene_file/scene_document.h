// A scene file as read and checked, before anything of it exists in the engine.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/node.h"
#include "engine/scene_file/animation_controller.h"
#include "engine/scene_file/piece_shape.h"
#include "engine/scene_file/ui_element.h"
#include "host/type_info.h"

namespace quarterturn::engine {

// Documents compare whole (two readings of one file are the same document); the node's
// collider has no comparison of its own.
inline bool operator==(const BoxCollider& a, const BoxCollider& b) {
  return a.center == b.center && a.size == b.size && a.margin == b.margin;
}

// A slash-separated path of object names, found once every object is known.
struct ObjectPath {
  std::string path;  // empty: no object
  std::string pointer;
  std::size_t object = 0;  // filled in by the check

  friend bool operator==(const ObjectPath&, const ObjectPath&) = default;
};

struct ComponentPath {
  ObjectPath object;
  const host::TypeInfo* type = nullptr;
  std::size_t component = 0;  // index in the object's components, filled in by the check

  friend bool operator==(const ComponentPath&, const ComponentPath&) = default;
};

struct BindingDecl {
  ObjectPath target;
  const host::TypeInfo* type = nullptr;
  std::string operation;
  std::optional<int> argument;
  std::string pointer;

  friend bool operator==(const BindingDecl&, const BindingDecl&) = default;
};
using Bindings = std::vector<BindingDecl>;

using FieldInput =
    std::variant<double, std::int64_t, bool, std::string, ObjectPath, ComponentPath, Bindings>;

struct FieldDecl {
  const host::Field* field = nullptr;
  FieldInput value;
  std::string pointer;

  friend bool operator==(const FieldDecl&, const FieldDecl&) = default;
};

struct ComponentDecl {
  const host::TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldDecl> fields;
  std::string pointer;

  friend bool operator==(const ComponentDecl&, const ComponentDecl&) = default;
};

struct UiDecl {
  UiElement element;
  Bindings onClick;
  std::string pointer;

  friend bool operator==(const UiDecl&, const UiDecl&) = default;
};

struct AnimationUse {
  std::shared_ptr<const AnimationController> controller;
  std::string controllerPointer;  // where the controller is defined
  std::string pointer;            // where the object names it

  // The controllers themselves: two readings of one file share none.
  friend bool operator==(const AnimationUse& a, const AnimationUse& b) {
    const bool same = a.controller == b.controller ||
                      (a.controller && b.controller && *a.controller == *b.controller);
    return same && a.controllerPointer == b.controllerPointer && a.pointer == b.pointer;
  }
};

struct ObjectDecl {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  bool keep = false;
  int layer = 0;
  glm::dvec3 position{0.0}, euler{0.0}, scale{1.0};
  std::optional<BoxCollider> collider;
  bool rigidBody = false;
  std::optional<PieceShape> shape;
  std::optional<UiDecl> ui;
  std::optional<AnimationUse> animation;
  std::vector<ComponentDecl> components;
  std::optional<std::size_t> parent;
  std::vector<std::size_t> children;
  std::string pointer;

  friend bool operator==(const ObjectDecl&, const ObjectDecl&) = default;
};

struct SceneDocument {
  std::vector<ObjectDecl> objects;  // parents before their children
  std::vector<std::size_t> roots;

  friend bool operator==(const SceneDocument&, const SceneDocument&) = default;
};

}  // namespace quarterturn::engine
