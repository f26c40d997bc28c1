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

// A slash-separated path of object names, found once every object is known.
struct ObjectPath {
  std::string path;  // empty: no object
  std::string pointer;
  std::size_t object = 0;  // filled in by the check
};

struct ComponentPath {
  ObjectPath object;
  const host::TypeInfo* type = nullptr;
  std::size_t component = 0;  // index in the object's components, filled in by the check
};

struct BindingDecl {
  ObjectPath target;
  const host::TypeInfo* type = nullptr;
  std::string operation;
  std::optional<int> argument;
  std::string pointer;
};
using Bindings = std::vector<BindingDecl>;

using FieldInput =
    std::variant<double, std::int64_t, bool, std::string, ObjectPath, ComponentPath, Bindings>;

struct FieldDecl {
  const host::Field* field = nullptr;
  FieldInput value;
  std::string pointer;
};

struct ComponentDecl {
  const host::TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldDecl> fields;
  std::string pointer;
};

struct UiDecl {
  UiElement element;
  Bindings onClick;
  std::string pointer;
};

struct AnimationUse {
  std::shared_ptr<const AnimationController> controller;
  std::string controllerPointer;  // where the controller is defined
  std::string pointer;            // where the object names it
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
};

struct SceneDocument {
  std::vector<ObjectDecl> objects;  // parents before their children
  std::vector<std::size_t> roots;
};

}  // namespace quarterturn::engine
