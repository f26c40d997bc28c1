// Event bindings and the references they make: object paths, type names and operations.
#include <limits>

#include "engine/scene_file/scene_parse.h"

namespace quarterturn::engine {

// Reads event bindings and checks what can be checked without the scene's objects: that paths have
// no empty steps, component types are registered and operations accept the given form of argument.
// parseBindings() runs each entry through the other three functions, and the animation parser
// shares the type and operation checks.
ObjectPath parseObjectPath(const JsonAt& at) {
  ObjectPath ref{at.name(), at.pointer(), 0};
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = ref.path.find('/', start);
    // On the last step slash is npos, so the count runs to the end of the string. "a//b", "/a",
    // "a/" and an empty path all fail here.
    if (ref.path.substr(start, slash - start).empty())
      at.fail("the path '" + ref.path + "' has an empty step");
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return ref;
}

const host::TypeInfo& parseTypeName(const JsonAt& at, const TypeRegistry& types) {
  const std::string name = at.name();
  const host::TypeInfo* type = types.find(name);
  if (!type) at.fail("unknown component type '" + name + "'");
  return *type;
}

void checkOperation(const JsonAt& at, const host::TypeInfo& type, const std::string& name,
                    bool withArgument) {
  const host::Operation* op = type.find(name);
  if (!op) at.fail(type.name + " has no operation '" + name + "'");
  // An operation may have a plain form, an integer form or both; only the form the binding will
  // use has to exist.
  if (withArgument && !op->callWithInt) at.fail(type.name + "." + name + " takes no argument");
  if (!withArgument && !op->call) at.fail(type.name + "." + name + " needs an integer argument");
}

Bindings parseBindings(const JsonAt& at, const TypeRegistry& types) {
  Bindings out;
  for (const JsonAt& item : at.items()) {
    item.expectObject({"target", "component", "operation", "argument"});
    BindingDecl b;
    b.pointer = item.pointer();
    b.target = parseObjectPath(item.get("target"));
    // Points at the registry's entry, which must outlive the bindings.
    b.type = &parseTypeName(item.get("component"), types);
    const JsonAt op = item.get("operation");
    b.operation = op.name();
    if (const auto arg = item.find("argument"))
      b.argument = arg->integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    checkOperation(op, *b.type, b.operation, b.argument.has_value());
    out.push_back(std::move(b));
  }
  return out;
}

}  // namespace quarterturn::engine
