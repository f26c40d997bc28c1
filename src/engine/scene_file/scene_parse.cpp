// The scene file's top level, its object tree, components and field values.
#include "engine/scene_file/scene_parse.h"

#include <cfloat>
#include <unordered_map>

#include "engine/scene_file/scene_limits.h"

namespace quarterturn::engine {
namespace {

// By name: a file may define thousands, and every animated object names one.
using Controllers = std::unordered_map<std::string, AnimationUse>;

// The field's declared kind, not the look of the JSON value, picks the reader, so a value of
// another type is refused at its own place in the file.
FieldInput parseFieldValue(const JsonAt& at, const host::Field& field, const TypeRegistry& types) {
  switch (field.kind) {
    case host::FieldKind::Float:
      // JSON numbers are read as doubles; the range keeps out those too large for a float, such as
      // 1e39.
      return at.number(-FLT_MAX, FLT_MAX);
    case host::FieldKind::Int:
      return at.integer();
    case host::FieldKind::Bool:
      return at.boolean();
    case host::FieldKind::Text:
      return at.text();
    case host::FieldKind::Event:
      return parseBindings(at, types);
    case host::FieldKind::Object:
      // Null is a valid value meaning no object. It becomes an empty path that still carries its
      // place in the file.
      if (at.json().is_null()) return ObjectPath{"", at.pointer(), 0};
      if (!at.json().is_object())
        at.fail("expected {\"object\": \"Path/To/Object\"} or null, got " + describe(at.json()));
      at.expectObject({"object"});
      return parseObjectPath(at.get("object"));
    case host::FieldKind::Component: {
      if (at.json().is_null()) return ComponentPath{{"", at.pointer(), 0}, nullptr, 0};
      if (!at.json().is_object())
        at.fail("expected {\"component\": \"Path/To/Object\", \"type\": \"Type\"} or null, got " +
                describe(at.json()));
      at.expectObject({"component", "type"});
      ComponentPath ref;
      ref.object = parseObjectPath(at.get("component"));
      // Keeping the address is sound because the registry's entries are static and outlive it.
      ref.type = &parseTypeName(at.get("type"), types);
      return ref;
    }
  }
  // Reached by a field kind that has no case above.
  at.fail("field '" + std::string(field.name) + "' is of a kind scene files cannot set");
}

// Reads one component against its registered type. The type has to be resolved first, since it
// decides which field names exist and how each value is read. A missing "enabled" or "fields"
// leaves the declaration's defaults.
ComponentDecl parseComponent(const JsonAt& at, const TypeRegistry& types) {
  at.expectObject({"type", "enabled", "fields"});
  ComponentDecl decl;
  decl.pointer = at.pointer();
  const JsonAt typeName = at.get("type");
  decl.type = &parseTypeName(typeName, types);
  if (!decl.type->create)
    typeName.fail("component type '" + decl.type->name + "' cannot be made by scene files");
  if (const auto enabled = at.find("enabled")) decl.enabled = enabled->boolean();
  if (const auto fields = at.find("fields")) {
    for (const auto& [name, value] : fields->members()) {
      const host::Field* field = decl.type->field(name);
      if (!field) value.fail(decl.type->name + " has no field '" + name + "'");
      // An event is reached through `eventOf` and every other kind through `store`. A field
      // lacking the one it needs can be known to the type and still not be settable here.
      const bool settable = field->kind == host::FieldKind::Event ? field->eventOf != nullptr
                                                                  : field->store != nullptr;
      if (!settable) value.fail(decl.type->name + "." + name + " cannot be set from scene files");
      // The value's pointer is stored with it, so that the declaration still knows its place in
      // the file after parsing.
      decl.fields.push_back({field, parseFieldValue(value, *field, types), value.pointer()});
    }
  }
  return decl;
}

// Each key is optional, and a missing one leaves the value `o` already has.
void parseTransform(const JsonAt& at, ObjectDecl& o) {
  at.expectObject({"position", "euler", "scale"});
  // The game reads transforms as floats.
  if (const auto p = at.find("position")) o.position = p->vec3(-FLT_MAX, FLT_MAX);
  if (const auto e = at.find("euler")) o.euler = e->vec3(-FLT_MAX, FLT_MAX);
  if (const auto s = at.find("scale")) {
    o.scale = s->vec3(-FLT_MAX, FLT_MAX);
    // A zero scale cannot be inverted, and children and ray casts need the inverse.
    if (o.scale.x == 0 || o.scale.y == 0 || o.scale.z == 0) s->fail("a scale must not be 0");
  }
}

// The centre may lie on either side of the origin, but size and margin start at 0, so a negative
// extent is refused.
BoxCollider parseCollider(const JsonAt& at) {
  at.expectObject({"center", "size", "margin"});
  BoxCollider box;
  if (const auto c = at.find("center")) box.center = c->vec3(-FLT_MAX, FLT_MAX);
  if (const auto s = at.find("size")) box.size = s->vec3(0, FLT_MAX);
  if (const auto m = at.find("margin")) box.margin = m->number(0, FLT_MAX);
  return box;
}

// Flattens the object tree into doc.objects, parents before their children, with links kept as
// indexes. One reader must serve all the roots, because its shape and cube counts are totals for
// the whole scene.
class TreeReader {
 public:
  TreeReader(const TypeRegistry& types, const Controllers& controllers, SceneDocument& doc)
      : types_(types), controllers_(controllers), doc_(doc) {}

  // Appends the object and everything below it, and returns the object's index. A root with
  // children A and B, where A has one child, gets 0, A 1, A's child 2 and B 3; the root's children
  // are then {1, 3}.
  std::size_t object(const JsonAt& at, std::optional<std::size_t> parent) {
    at.expectObject({"name", "tag", "active", "layer", "keep", "transform", "collider", "rigidBody",
                     "shape", "ui", "animation", "components", "children"});
    // Tested before the object is added, so 4,096 objects fit and the next one is refused.
    if (doc_.objects.size() == limits::kObjects)
      at.fail("more than " + std::to_string(limits::kObjects) + " objects in the scene");
    ObjectDecl o;
    o.pointer = at.pointer();
    o.parent = parent;
    const JsonAt name = at.get("name");
    o.name = name.name();
    // Paths name objects by these steps.
    if (o.name.find('/') != std::string::npos) name.fail("an object name must not contain '/'");
    if (o.name == "*") name.fail("'*' is not an object name: paths use it for a first child");
    if (const auto tag = at.find("tag")) o.tag = tag->name();
    if (const auto active = at.find("active")) o.active = active->boolean();
    // Ray casts test layers as bits of a 32-bit mask.
    if (const auto layer = at.find("layer")) o.layer = layer->integer(0, 31);
    if (const auto keep = at.find("keep")) {
      o.keep = keep->boolean();
      if (o.keep && parent) keep->fail("only root objects can be kept across loads");
    }
    if (const auto t = at.find("transform")) parseTransform(*t, o);
    if (const auto c = at.find("collider")) o.collider = parseCollider(*c);
    if (const auto r = at.find("rigidBody")) o.rigidBody = r->boolean();
    if (const auto s = at.find("shape")) {
      // Counted before the comparison: the 256th shape passes and the 257th fails.
      if (++shaped_ > limits::kShapedObjects)
        s->fail("more than " + std::to_string(limits::kShapedObjects) +
                " objects with shapes in the scene");
      o.shape = parsePieceShape(*s);
      // Adds this shape's cubes to the scene's total. Eight full shapes of 512 cubes reach exactly
      // 4,096 and pass; one more cube anywhere is refused.
      if ((cubes_ += o.shape->cubes.size()) > limits::kCubes)
        s->fail("more than " + std::to_string(limits::kCubes) + " cubes in the scene's shapes");
    }
    if (const auto ui = at.find("ui")) o.ui = parseUiElement(*ui, types_);
    if (const auto a = at.find("animation")) o.animation = controller(*a);
    if (const auto components = at.find("components"))
      for (const JsonAt& c : components->items()) o.components.push_back(parseComponent(c, types_));

    // The index is taken before the push, while the size is still the position the object will
    // get. The object goes in ahead of its children so that they can name it as their parent.
    const std::size_t index = doc_.objects.size();
    doc_.objects.push_back(std::move(o));
    if (const auto children = at.find("children")) {
      for (const JsonAt& child : children->items()) {
        // The recursive call appends to the same list and may move its elements, so the parent is
        // looked up again by index afterwards rather than held by reference.
        const std::size_t c = object(child, index);
        doc_.objects[index].children.push_back(c);
      }
    }
    return index;
  }

 private:
  AnimationUse controller(const JsonAt& at) {
    const std::string name = at.name();
    const auto found = controllers_.find(name);
    if (found == controllers_.end()) at.fail("no animation controller named '" + name + "'");
    // The controller itself is shared with the table, while the last pointer is the place of this
    // use, so each object keeps its own.
    return {found->second.controller, found->second.controllerPointer, at.pointer()};
  }

  const TypeRegistry& types_;
  const Controllers& controllers_;
  SceneDocument& doc_;
  std::size_t shaped_ = 0;
  std::size_t cubes_ = 0;
};

}  // namespace

// Controllers are read before the objects, wherever they stand in the file, because each
// "animation" key is looked up in the finished table.
SceneDocument parseScene(const JsonSource& source, const TypeRegistry& types) {
  const JsonAt root = source.root();
  // "generatedBy" names the command that made a generated file; the loader only checks its kind.
  root.expectObject({"format", "generatedBy", "objects", "animationControllers"});
  if (const auto generatedBy = root.find("generatedBy")) generatedBy->text();
  // A file without "format" is accepted; one that has it must say 1.
  if (const auto format = root.find("format"); format && format->integer() != 1)
    format->fail("this engine reads format 1 only");

  Controllers controllers;
  if (const auto list = root.find("animationControllers")) {
    for (const JsonAt& item : list->items()) {
      auto c = std::make_shared<const AnimationController>(parseAnimationController(item, types));
      // The name is copied out first, since `c` is moved in the next statement and the error
      // message still needs the name.
      const std::string name = c->name;
      if (!controllers.emplace(name, AnimationUse{std::move(c), item.pointer(), ""}).second)
        item.get("name").fail("the animation controller '" + name + "' is defined twice");
    }
  }

  SceneDocument doc;
  // The reader keeps references to `controllers` and `doc`, so both have to outlive it.
  TreeReader tree(types, controllers, doc);
  for (const JsonAt& item : root.get("objects").items())
    doc.roots.push_back(tree.object(item, std::nullopt));
  return doc;
}

}  // namespace quarterturn::engine
