// The component registry's entry for one type: how to make one, its fields by name (for
// scene files) and its operations by name (for bound events, delayed calls by name and
// animation events).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace quarterturn::host {

class Component;
class Event;
class Object;
template <class T>
class Ref;

struct Operation {
  std::string name;
  std::function<void(Component&)> call;              // parameterless form, if any
  std::function<void(Component&, int)> callWithInt;  // form taking one integer, if any
};

enum class FieldKind { Float, Int, Bool, Text, Object, Component, Event };

// What a scene file may store in a field. Object and component references arrive resolved.
using FieldValue = std::variant<double, std::int64_t, bool, std::string, const Object*, Component*>;

struct Field {
  std::string name;
  FieldKind kind;
  // Stores a value of the field's kind; throws std::invalid_argument when it does not fit
  // (a component of another type, an integer out of range).
  std::function<void(Component&, const FieldValue&)> set;
  // Event fields only: the event that scene bindings are added to.
  std::function<Event*(Component&)> event;
};

struct TypeInfo {
  using Factory = std::function<std::unique_ptr<Component>()>;

  explicit TypeInfo(std::string typeName, std::vector<Operation> ops = {},
                    std::vector<Field> fieldList = {}, Factory factory = {})
      : name(std::move(typeName)),
        operations(std::move(ops)),
        fields(std::move(fieldList)),
        create(std::move(factory)) {}

  std::string name;
  std::vector<Operation> operations;
  std::vector<Field> fields;
  Factory create;  // empty for types that scene files cannot make

  const Operation* find(std::string_view op) const {
    for (const auto& o : operations)
      if (o.name == op) return &o;
    return nullptr;
  }
  const Field* field(std::string_view fieldName) const {
    for (const auto& f : fields)
      if (f.name == fieldName) return &f;
    return nullptr;
  }
};

// Builds the entry of a parameterless member operation.
template <class T, void (T::*Fn)()>
Operation operation(std::string name) {
  return {std::move(name), [](Component& c) { (static_cast<T&>(c).*Fn)(); }, {}};
}

// Builds the entry of a member operation that takes one integer.
template <class T, void (T::*Fn)(int)>
Operation operationWithInt(std::string name) {
  return {std::move(name), {}, [](Component& c, int v) { (static_cast<T&>(c).*Fn)(v); }};
}

template <class T>
std::function<std::unique_ptr<Component>()> factory() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace quarterturn::host
